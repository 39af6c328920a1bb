-- Row changes also announce the old row's replica identity columns on update
-- and delete, as change messages carry them in "old_record": the primary key
-- (the default identity), the identity index's columns, every column under
-- REPLICA IDENTITY FULL, or none under NOTHING. A delete from a table with
-- row-level security carries only the primary key, since no policy can be
-- asked about a row that is gone. A notice stays below the size NOTIFY takes:
-- an old row too large for it is announced by its primary key.

CREATE OR REPLACE FUNCTION realtime.notify_change() RETURNS trigger
  LANGUAGE plpgsql
  SET search_path = pg_catalog, pg_temp
  AS $$
DECLARE
  row_json jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
  old_json jsonb;
  key jsonb;
  old_key jsonb;
  old_record jsonb;
  identity "char";
  secured boolean;
  notice jsonb;
BEGIN
  SELECT jsonb_object_agg(a.attname, row_json -> a.attname::text) INTO key
    FROM pg_index i
    JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
   WHERE i.indrelid = TG_RELID AND i.indisprimary;
  notice := jsonb_build_object(
    'schema', TG_TABLE_SCHEMA, 'table', TG_TABLE_NAME, 'type', TG_OP,
    'key', coalesce(key, '{}'::jsonb),
    'commit_timestamp', to_char(clock_timestamp() AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"'));
  IF TG_OP <> 'INSERT' THEN
    old_json := to_jsonb(OLD);
    SELECT jsonb_object_agg(a.attname, old_json -> a.attname::text) INTO old_key
      FROM pg_index i
      JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
     WHERE i.indrelid = TG_RELID AND i.indisprimary;
    SELECT c.relreplident, c.relrowsecurity INTO identity, secured FROM pg_class c WHERE c.oid = TG_RELID;
    IF identity = 'f' AND NOT (TG_OP = 'DELETE' AND secured) THEN
      old_record := old_json;
    ELSIF identity = 'n' THEN
      old_record := '{}'::jsonb;
    ELSIF identity = 'i' THEN
      SELECT jsonb_object_agg(a.attname, old_json -> a.attname::text) INTO old_record
        FROM pg_index i
        JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
       WHERE i.indrelid = TG_RELID AND i.indisreplident;
    ELSE
      old_record := old_key;
    END IF;
    notice := notice || jsonb_build_object('old', coalesce(old_record, '{}'::jsonb));
    IF octet_length(notice::text) > 7000 THEN
      notice := notice || jsonb_build_object('old', coalesce(old_key, '{}'::jsonb));
    END IF;
  END IF;
  PERFORM pg_notify('hortana_realtime', notice::text);
  RETURN NULL;
END
$$;
