-- The whole catalogue in one answer, as before: each plant row without its
-- "metadata", with its texts in `lang_code` under "localized_" keys (English,
-- then the row's own text, where the language has none), ordered by id, with
-- the caller's rights.
--
-- Rows are now written as json straight from the row instead of being built
-- as jsonb, trimmed and merged, then printed: at 30,000 plants that took the
-- backend seconds before the answer's first byte. The columns are read from
-- the table at each call, so a column added later is answered without
-- touching this function; identifiers are quoted, the language is a parameter.
DROP FUNCTION public.get_plants_localized(text);

CREATE FUNCTION public.get_plants_localized(lang_code text) RETURNS SETOF json
  LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
  AS $$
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
  RETURN QUERY EXECUTE
    'SELECT row_to_json(r) FROM (SELECT ' || plant_columns || ', ' || localized_columns
    || ' FROM public.plants p'
    || ' LEFT JOIN public.plant_translations t ON t.plant_id = p.id AND t.lang_code = $1'
    || ' LEFT JOIN public.plant_translations en ON en.plant_id = p.id AND en.lang_code = ''en'''
    || ' ORDER BY p.id) r'
    USING lang_code;
END
$$;
