-- Row changes for the realtime endpoint: a trigger function that announces
-- each committed change with its table and primary key (never the row, so the
-- message stays small and the server re-reads the row under each
-- subscriber's rights), and a helper that attaches it to a table.

CREATE SCHEMA IF NOT EXISTS realtime;

CREATE OR REPLACE FUNCTION realtime.notify_change() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  row_json jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
  key jsonb;
BEGIN
  SELECT jsonb_object_agg(a.attname, row_json -> a.attname::text) INTO key
    FROM pg_index i
    JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
   WHERE i.indrelid = TG_RELID AND i.indisprimary;
  PERFORM pg_notify('hortana_realtime', jsonb_build_object(
    'schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP,
    'key', coalesce(key, '{}'::jsonb),
    'commit_timestamp', to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'))::text);
  RETURN NULL;
END
$$;

-- Announces every insert, update and delete of `target` (a table with a
-- primary key) to the realtime endpoint. Safe to call again.
CREATE OR REPLACE FUNCTION realtime.watch_table(target regclass) RETURNS void
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  EXECUTE format('DROP TRIGGER IF EXISTS hortana_realtime_notify ON %s', target);
  EXECUTE format('CREATE TRIGGER hortana_realtime_notify AFTER INSERT OR UPDATE OR DELETE ON %s '
                 'FOR EACH ROW EXECUTE FUNCTION realtime.notify_change()', target);
END
$$;

REVOKE ALL ON FUNCTION realtime.watch_table(regclass) FROM PUBLIC;
GRANT USAGE ON SCHEMA realtime TO anon, authenticated, service_role;
