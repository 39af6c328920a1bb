-- What other users see of a garden its owner made public, and the garden
-- plant events of public and of one's own gardens. The views run with their
-- owner's rights and choose their rows and columns themselves:
--   public1_view     the garden's card, counts, species and plants
--   public2_vision   and its vision (once gardens keep one)
--   public3_events   and its plant events
--   public4_geodata  and its boundary, position and plant positions
-- A private garden (or one with an unknown level) shows nothing.

CREATE OR REPLACE FUNCTION public.visibility_rank(level text) RETURNS integer
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT CASE level WHEN 'public1_view' THEN 1 WHEN 'public2_vision' THEN 2
                          WHEN 'public3_events' THEN 3 WHEN 'public4_geodata' THEN 4 ELSE 0 END $$;

CREATE VIEW public.public_gardens AS
SELECT g.id,
       g.name,
       CASE WHEN g.show_owner THEN u.nickname END   AS owner_nickname,
       CASE WHEN g.show_owner THEN u.avatar_url END AS owner_avatar_url,
       g.postal_code,
       g.country_code,
       g.garden_type,
       g.hardiness_zone,
       g.size,
       g.public_visibility,
       g.public_description,
       g.cover_image_url,
       g.tags,
       coalesce(s.species_list, '{}')       AS species_list,
       coalesce(s.species_list_lower, '{}') AS species_list_lower,
       g.unlocked_awards,
       g.likes_count,
       g.views_count,
       coalesce(s.plant_count, 0)   AS plant_count,
       coalesce(s.species_count, 0) AS species_count,
       coalesce(s.layer_count, 0)   AS layer_count,
       CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN g.geo_data END AS geo_data,
       s.public_plants,
       -- Gardens keep no vision record yet; the column is there for readers.
       NULL::jsonb AS public_vision,
       g.creation_date,
       g.last_activity_at,
       CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN g.lat END AS lat,
       CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN g.lon END AS lon
  FROM public.gardens g
  LEFT JOIN public.users u ON u.id = g.user_id
  LEFT JOIN LATERAL (
    SELECT count(*)::integer                              AS plant_count,
           count(DISTINCT gp.plant_id)::integer           AS species_count,
           count(DISTINCT gp.layer)::integer              AS layer_count,
           array_agg(DISTINCT p.name_latin) FILTER (WHERE p.name_latin IS NOT NULL)        AS species_list,
           array_agg(DISTINCT lower(p.name_latin)) FILTER (WHERE p.name_latin IS NOT NULL) AS species_list_lower,
           jsonb_object_agg(gp.id::text, jsonb_build_object(
             'plant_id', gp.plant_id,
             'name_latin', p.name_latin,
             'nickname', gp.nickname,
             'copies', gp.copies,
             'diameter', gp.diameter,
             'age_years', CASE WHEN gp.germyear IS NOT NULL
                               THEN extract(year FROM now())::integer - gp.germyear END,
             'layer', gp.layer,
             'status', gp.plant_status,
             'geodata', CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN gp.geo_data END))
             AS public_plants
      FROM public."gardenPlants" gp
      LEFT JOIN public.plants p ON p.id = gp.plant_id
     WHERE gp.garden_id = g.id
  ) s ON true
 WHERE public.visibility_rank(g.public_visibility) >= 1;

-- Signed-in users only.
REVOKE ALL ON public.public_gardens FROM anon;
GRANT SELECT ON public.public_gardens TO authenticated, service_role;

-- One row per garden plant event with its garden's name and place.
CREATE VIEW public.public_gp_events_view AS
SELECT e.id,
       e.event_date,
       e.type AS event_type,
       e.note,
       e.gardenplant_id,
       gp.garden_id,
       gp.plant_id,
       g.name AS garden_name,
       g.postal_code,
       g.country_code,
       CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN g.lat END AS lat,
       CASE WHEN public.visibility_rank(g.public_visibility) >= 4 THEN g.lon END AS lon,
       gp.nickname AS gp_nick,
       p.name_latin AS plant_name,
       'public'::text AS source
  FROM public."gardenPlant_events" e
  JOIN public."gardenPlants" gp ON gp.id = e.gardenplant_id
  JOIN public.gardens g ON g.id = gp.garden_id
  LEFT JOIN public.plants p ON p.id = gp.plant_id
 WHERE public.visibility_rank(g.public_visibility) >= 3;

REVOKE ALL ON public.public_gp_events_view FROM anon;
GRANT SELECT ON public.public_gp_events_view TO authenticated, service_role;

-- The caller's own gardens' events, with the caller's own address.
CREATE VIEW public.gp_events_view_private AS
SELECT e.id,
       e.event_date,
       e.type AS event_type,
       e.note,
       e.gardenplant_id,
       gp.garden_id,
       gp.plant_id,
       g.name AS garden_name,
       g.postal_code,
       g.country_code,
       g.lat,
       g.lon,
       gp.nickname AS gp_nick,
       p.name_latin AS plant_name,
       a.email AS user_email,
       'private'::text AS source
  FROM public."gardenPlant_events" e
  JOIN public."gardenPlants" gp ON gp.id = e.gardenplant_id
  JOIN public.gardens g ON g.id = gp.garden_id
  LEFT JOIN public.plants p ON p.id = gp.plant_id
  LEFT JOIN auth.users a ON a.id = g.user_id
 WHERE g.user_id = auth.uid();

REVOKE ALL ON public.gp_events_view_private FROM anon;
GRANT SELECT ON public.gp_events_view_private TO authenticated, service_role;

-- One more view of a garden the caller may see; the count is the server's.
CREATE OR REPLACE FUNCTION public.increment_garden_views(garden_id bigint) RETURNS void
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF auth.uid() IS NULL THEN
      RAISE EXCEPTION 'User not authenticated' USING ERRCODE = '42501';
    END IF;
    UPDATE public.gardens g SET views_count = g.views_count + 1
     WHERE g.id = increment_garden_views.garden_id
       AND (public.visibility_rank(g.public_visibility) >= 1 OR g.user_id = auth.uid());
    IF NOT FOUND THEN
      RAISE EXCEPTION 'garden not found' USING ERRCODE = 'P0002';
    END IF;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.increment_garden_views(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.increment_garden_views(bigint) TO authenticated, service_role;
