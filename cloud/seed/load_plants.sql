-- Loads the seed catalogue (plants.csv, read from standard input) into an
-- empty catalogue: one plant row per line with its English and German names.
-- Run by scripts/dev-cloud as:  psql -v ON_ERROR_STOP=1 -f load_plants.sql < plants.csv
\set ON_ERROR_STOP on
BEGIN;

CREATE TEMP TABLE seed_plants (
  name_latin text, name_en text, name_de text, family text, region text, category text, growtype text,
  height text, width text, evergreen text, climatezone text, frostresistance_min text,
  frostresistance_max text, sunlover text, shadowtolerance text, moisttolerance_min text,
  moisttolerance_max text, soiltype text, soilfertility text, phvalue_min text, phvalue_max text,
  lime_stone_tolerant text, roottype text, growrate text, nitrogenbinder text, specials text,
  selffertilization text, pollination text, nectar text, pollen text, blossom_color text,
  blossom_months text, harvestmonth_fruit text, edible_parts text, edible_use text, edible_raw text,
  edibility_rating_zd text, medicine_rating_zd text, medicine_use text, otheruse_rating_zd text,
  specificuse text, age_max text, fruits_after_years text, garden_type text, biomes text
) ON COMMIT DROP;

\copy seed_plants FROM pstdin WITH (FORMAT csv, HEADER true, ENCODING 'UTF8')

-- Phases as digits ("456") become the stored list ("4,5,6"); garden types as
-- two-letter codes ("NaFg") become "Na,Fg"; use keys ("Fruit;Juice") a JSON list.
CREATE FUNCTION pg_temp.digits_list(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v IS NULL OR v = '' THEN NULL
              ELSE array_to_string(regexp_split_to_array(v, ''), ',') END $$;
CREATE FUNCTION pg_temp.pairs_list(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v IS NULL OR v = '' THEN NULL
              ELSE array_to_string(ARRAY(SELECT m[1] FROM regexp_matches(v, '([A-Z][a-z])', 'g') m), ',') END $$;
CREATE FUNCTION pg_temp.json_list(v text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN v IS NULL OR v = '' THEN NULL
              ELSE to_jsonb(string_to_array(v, ';'))::text END $$;
CREATE FUNCTION pg_temp.has(v text, letter text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(position(letter IN v) > 0, false) $$;

INSERT INTO public.plants (
  name_latin, name_common, family, region, category, growtype, language, read_permission, height, width,
  evergreen, leafs, climatezone, frostresistance_min, frostresistance_max, sunlover, shadowtolerance,
  moisttolerance_min, moisttolerance_max, soiltype, soilfertility, phvalue_min, phvalue_max,
  lime_stone_tolerant, roottype, growrate, nitrogenbinder, hedge, spikes, lopping, groundcoverer, dynacc,
  pioneer, marinewind, slope, scented, staple_crop, selffertilization, pollination, nectar, pollen,
  blossom_color, blossom_months, harvestmonth_fruit, edible_parts, edible_use, edible_raw,
  edibility_rating_zd, medicine_rating_zd, medicine_use, otheruse_rating_zd, specificuse,
  overall_rating_zd, age_max, fruits_after_years, garden_type,
  forest, steppe, montan, openland, wetland, edge, urban, culture, coast, growsize, kwh_per_rm)
SELECT s.name_latin, s.name_en, s.family, s.region, s.category, s.growtype, 'EN', 'P',
       s.height::double precision, s.width::double precision,
       s.evergreen = '1', s.evergreen <> '1', s.climatezone,
       s.frostresistance_min::integer, s.frostresistance_max::integer, s.sunlover::integer,
       s.shadowtolerance::integer, s.moisttolerance_min::integer, s.moisttolerance_max::integer,
       coalesce(s.soiltype, ''), s.soilfertility::integer, s.phvalue_min::double precision,
       s.phvalue_max::double precision, nullif(s.lime_stone_tolerant, ''), s.roottype, s.growrate::integer,
       s.nitrogenbinder,
       pg_temp.has(s.specials, 'H'), pg_temp.has(s.specials, 'S'), pg_temp.has(s.specials, 'L'),
       pg_temp.has(s.specials, 'G'),
       CASE WHEN pg_temp.has(s.specials, 'D') THEN 'D' END,
       CASE WHEN pg_temp.has(s.specials, 'P') THEN 'P' END,
       nullif(concat(CASE WHEN pg_temp.has(s.specials, 'W') THEN 'W' END,
                     CASE WHEN pg_temp.has(s.specials, 'M') THEN 'M' END), ''),
       CASE WHEN pg_temp.has(s.specials, 'O') THEN 'H' END,
       pg_temp.has(s.specials, 'C'),
       CASE WHEN pg_temp.has(s.specials, 'X') THEN 'true' END,
       s.selffertilization, s.pollination, s.nectar::integer, s.pollen::integer, s.blossom_color,
       pg_temp.digits_list(s.blossom_months), pg_temp.digits_list(s.harvestmonth_fruit),
       pg_temp.json_list(s.edible_parts), pg_temp.json_list(s.edible_use),
       CASE WHEN s.edible_raw = '1' THEN 'TRUE' ELSE 'FALSE' END,
       s.edibility_rating_zd::double precision, s.medicine_rating_zd::double precision,
       pg_temp.json_list(s.medicine_use), s.otheruse_rating_zd::double precision,
       pg_temp.json_list(s.specificuse),
       s.edibility_rating_zd::double precision + s.medicine_rating_zd::double precision
         + s.otheruse_rating_zd::double precision,
       s.age_max::integer, s.fruits_after_years::integer, pg_temp.pairs_list(s.garden_type),
       pg_temp.has(s.biomes, 'F'), pg_temp.has(s.biomes, 'S'), pg_temp.has(s.biomes, 'M'),
       pg_temp.has(s.biomes, 'O'), pg_temp.has(s.biomes, 'W'), pg_temp.has(s.biomes, 'E'),
       pg_temp.has(s.biomes, 'U'), pg_temp.has(s.biomes, 'C'), pg_temp.has(s.biomes, 'K'),
       CASE WHEN s.height::double precision >= 10 THEN 5 WHEN s.height::double precision >= 4 THEN 4
            WHEN s.height::double precision >= 1.5 THEN 3 WHEN s.height::double precision >= 0.5 THEN 2 ELSE 1 END,
       0
  FROM seed_plants s;

INSERT INTO public.plant_translations (plant_id, lang_code, name_common)
SELECT p.id, l.lang, CASE l.lang WHEN 'en' THEN s.name_en ELSE s.name_de END
  FROM seed_plants s
  JOIN public.plants p ON p.name_latin = s.name_latin
 CROSS JOIN (VALUES ('en'), ('de')) AS l(lang);

COMMIT;
