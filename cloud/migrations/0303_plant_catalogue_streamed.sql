-- The whole catalogue's rows go to the caller as the backend makes them.
--
-- A plpgsql procedure hands back its whole result at once: at 30,000 plants the
-- answer's first byte waited about two seconds for the last row. A procedure of
-- one SQL query is inlined into the caller's query instead, and its rows leave
-- one by one. The answer stays as before, byte for byte: the same plant columns
-- without "metadata", then the texts in `lang_code` under "localized_" keys
-- (English, then the row's own text, where the language has none), ordered by id,
-- with the caller's rights.
--
-- Such a query names its columns, so it is written here from the table's
-- columns and written again whenever the plants table changes (a column added,
-- renamed or dropped): the catalogue keeps answering every column without a
-- migration touching it. It has no SET search_path, which would keep it from
-- being inlined; every name it uses is qualified, and it runs with the
-- caller's rights only.
CREATE FUNCTION public.write_plants_localized() RETURNS void
  LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
  AS $writer$
DECLARE
  plant_columns text;
  localized_columns text;
BEGIN
  SELECT string_agg(format('p.%I', a.attname), ', ' ORDER BY a.attnum)
    INTO plant_columns
    FROM pg_catalog.pg_attribute a
   WHERE a.attrelid = 'public.plants'::regclass AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname <> 'metadata';
  SELECT string_agg(format('coalesce(t.%1$I, en.%1$I, p.%1$I) AS %2$I', c, 'localized_' || c), ', ' ORDER BY n)
    INTO localized_columns
    FROM unnest(ARRAY['name_common', 'distribution', 'habitat', 'edible_text', 'medicine_text', 'otheruse',
                      'other_text', 'specialty_text', 'propagation_text', 'cultivation_text',
                      'wildlife_text']) WITH ORDINALITY AS l(c, n);
  -- $1 rather than the parameter's name: in a SQL function a column of the
  -- same name would win.
  EXECUTE format($f$CREATE OR REPLACE FUNCTION public.get_plants_localized(lang_code text) RETURNS SETOF json
                      LANGUAGE sql STABLE AS %L$f$,
                 'SELECT pg_catalog.row_to_json(r) FROM (SELECT ' || plant_columns || ', ' || localized_columns
                 || ' FROM public.plants p'
                 || ' LEFT JOIN public.plant_translations t ON t.plant_id = p.id AND t.lang_code = $1'
                 || ' LEFT JOIN public.plant_translations en ON en.plant_id = p.id AND en.lang_code = ''en'''
                 || ' ORDER BY p.id) r');
END
$writer$;
REVOKE ALL ON FUNCTION public.write_plants_localized() FROM PUBLIC, anon, authenticated, service_role;

SELECT public.write_plants_localized();

CREATE FUNCTION public.plants_columns_changed() RETURNS event_trigger
  LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp
  AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() c
              WHERE c.classid = 'pg_catalog.pg_class'::regclass AND c.objid = to_regclass('public.plants')) THEN
    PERFORM public.write_plants_localized();
  END IF;
END
$$;
REVOKE ALL ON FUNCTION public.plants_columns_changed() FROM PUBLIC, anon, authenticated, service_role;

CREATE EVENT TRIGGER plants_columns_changed ON ddl_command_end WHEN TAG IN ('ALTER TABLE')
  EXECUTE FUNCTION public.plants_columns_changed();
