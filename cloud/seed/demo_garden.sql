-- The demo garden: a boundary and one plant of every geo shape (a single point, copies, a
-- hedge line) in each status, so the garden map has something to show. seed.demo_garden(owner)
-- gives a user a copy of it (tests give an account of their own one); the demo account gets
-- its copy once per data folder, after the catalogue and the account exist.
CREATE SCHEMA IF NOT EXISTS seed;
-- Only the database owner seeds: no role of the cloud's requests reaches this schema.
REVOKE ALL ON SCHEMA seed FROM PUBLIC;

-- The id of the owner's "Demo-Waldgarten", made when the owner has none yet; null for an
-- owner without a user row (it comes from the sign-up trigger).
CREATE OR REPLACE FUNCTION seed.demo_garden(owner uuid) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  garden bigint;
  pt text := '{"type": "Point", "coordinates": [%s, %s]}';
BEGIN
  IF owner IS NULL OR NOT EXISTS (SELECT 1 FROM public.users WHERE id = owner) THEN
    RETURN NULL;
  END IF;
  SELECT id INTO garden FROM public.gardens WHERE user_id = owner AND name = 'Demo-Waldgarten' ORDER BY id LIMIT 1;
  IF garden IS NOT NULL THEN
    RETURN garden;
  END IF;
  -- Its size is its boundary's area in whole square metres, as saving the boundary stores it.
  INSERT INTO public.gardens (user_id, name, garden_type, is_active, size, country_code, geo_data, creation_date)
  VALUES (owner, 'Demo-Waldgarten', 'forestgarden', true, 1199, 'DE',
          jsonb_build_object('paths', jsonb_build_array(jsonb_build_array(
            format(pt, 8.65110, 49.87210)::jsonb, format(pt, 8.65160, 49.87210)::jsonb,
            format(pt, 8.65160, 49.87240)::jsonb, format(pt, 8.65110, 49.87240)::jsonb))),
          now())
  RETURNING id INTO garden;

  INSERT INTO public."gardenPlants" (garden_id, plant_id, diameter, layer, plant_status, is_planted, copies, hedge,
                                     germyear, geo_data)
  SELECT garden, p.id, v.diameter, v.layer, v.status, v.planted, v.copies, v.hedge, v.germyear, v.geo::jsonb
  FROM (VALUES
    ('Malus domestica', 6.0, 'B', 'planted', true, 1, false, 2016, format(pt, 8.65125, 49.87225)),
    ('Juglans regia', 8.0, 'A', 'idea', false, 1, false, 2024, format(pt, 8.65145, 49.87232)),
    ('Ribes rubrum', 1.5, 'C', 'planted', true, 3, false, 2021,
     jsonb_build_object('points', jsonb_build_array(format(pt, 8.65120, 49.87214)::jsonb,
                                                    format(pt, 8.65124, 49.87214)::jsonb,
                                                    format(pt, 8.65128, 49.87214)::jsonb))::text),
    ('Carpinus betulus', 1.0, 'B', 'planted', true, 1, true, 2020,
     jsonb_build_object('paths', jsonb_build_array(jsonb_build_array(format(pt, 8.65113, 49.87236)::jsonb,
                                                                     format(pt, 8.65135, 49.87237)::jsonb,
                                                                     format(pt, 8.65157, 49.87236)::jsonb)))::text),
    ('Corylus avellana', 4.0, 'C', 'inpot', true, 1, false, 2023, format(pt, 8.65150, 49.87218)),
    ('Symphytum officinale', 0.8, 'D', 'dead', true, 1, false, 2022, format(pt, 8.65138, 49.87220)),
    ('Thymus vulgaris', 0.4, 'E', 'idea_of_removal', true, 1, false, 2023, format(pt, 8.65132, 49.87227))
  ) AS v(latin, diameter, layer, status, planted, copies, hedge, germyear, geo)
  JOIN public.plants p ON p.name_latin = v.latin;
  RETURN garden;
END $$;
REVOKE ALL ON FUNCTION seed.demo_garden(uuid) FROM PUBLIC;

SELECT seed.demo_garden(id) FROM auth.users WHERE email = 'demo@hortana.local';
