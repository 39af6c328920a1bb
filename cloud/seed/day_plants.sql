-- The seed plant of the day: the apple of the seed catalogue, featured from
-- the day the catalogue was loaded. Run by scripts/dev-cloud after load_plants.sql.
\set ON_ERROR_STOP on
INSERT INTO public."dayPlants" (fk_plant, "startDate")
SELECT id, date_trunc('day', now()) FROM public.plants WHERE name_latin = 'Malus domestica';
