-- The garden vision questionnaire's answers, one row per garden, kept by the
-- garden's own user and read by its members. What a public garden shows of
-- it from level public2_vision on: the vision text, the element lists, the
-- nine weights, the three scales and the hours (not the inspiration notes).

CREATE TABLE public.garden_vision (
  id                      bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id                 uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  garden_id               bigint NOT NULL UNIQUE REFERENCES public.gardens (id) ON DELETE CASCADE,
  vision                  text,
  inspiration             text,
  existing_elements       text[] NOT NULL DEFAULT '{}',
  desired_elements        text[] NOT NULL DEFAULT '{}',
  weight_self_sufficiency integer DEFAULT 3 CHECK (weight_self_sufficiency BETWEEN 1 AND 5),
  weight_autarky          integer DEFAULT 3 CHECK (weight_autarky BETWEEN 1 AND 5),
  weight_creativity       integer DEFAULT 3 CHECK (weight_creativity BETWEEN 1 AND 5),
  weight_wellness         integer DEFAULT 3 CHECK (weight_wellness BETWEEN 1 AND 5),
  weight_therapy          integer DEFAULT 3 CHECK (weight_therapy BETWEEN 1 AND 5),
  weight_events           integer DEFAULT 3 CHECK (weight_events BETWEEN 1 AND 5),
  weight_sales            integer DEFAULT 3 CHECK (weight_sales BETWEEN 1 AND 5),
  weight_movement         integer DEFAULT 3 CHECK (weight_movement BETWEEN 1 AND 5),
  weight_learning         integer DEFAULT 3 CHECK (weight_learning BETWEEN 1 AND 5),
  visibility              integer DEFAULT 4 CHECK (visibility BETWEEN 1 AND 7),
  "character"             integer DEFAULT 4 CHECK ("character" BETWEEN 1 AND 7),
  style                   integer DEFAULT 4 CHECK (style BETWEEN 1 AND 7),
  time_now                integer DEFAULT 3 CHECK (time_now BETWEEN 0 AND 120),
  time_future             integer DEFAULT 3 CHECK (time_future BETWEEN 0 AND 120),
  updated_at              timestamptz NOT NULL DEFAULT now()
);

ALTER TABLE public.garden_vision ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_vision_select ON public.garden_vision FOR SELECT TO authenticated
  USING (public.owns_garden(garden_id) OR public.is_garden_member(garden_id) OR public.is_admin());
CREATE POLICY garden_vision_insert ON public.garden_vision FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.owns_garden(garden_id));
CREATE POLICY garden_vision_update ON public.garden_vision FOR UPDATE TO authenticated
  USING (public.owns_garden(garden_id)) WITH CHECK (user_id = auth.uid() AND public.owns_garden(garden_id));
CREATE POLICY garden_vision_delete ON public.garden_vision FOR DELETE TO authenticated
  USING (public.owns_garden(garden_id));
GRANT SELECT, INSERT, UPDATE, DELETE ON public.garden_vision TO authenticated;
GRANT ALL ON public.garden_vision TO service_role;

CREATE OR REPLACE VIEW public.public_gardens AS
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
       CASE WHEN public.visibility_rank(g.public_visibility) >= 2 THEN vis.public_vision END AS public_vision,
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
  LEFT JOIN LATERAL (
    SELECT jsonb_build_object(
                 'vision', v.vision,
                 'existing_elements', to_jsonb(v.existing_elements),
                 'desired_elements', to_jsonb(v.desired_elements),
                 'weight_self_sufficiency', v.weight_self_sufficiency, 'weight_autarky', v.weight_autarky,
                 'weight_creativity', v.weight_creativity, 'weight_wellness', v.weight_wellness,
                 'weight_therapy', v.weight_therapy, 'weight_events', v.weight_events,
                 'weight_sales', v.weight_sales, 'weight_movement', v.weight_movement,
                 'weight_learning', v.weight_learning,
                 'visibility', v.visibility, 'character', v."character", 'style', v.style,
                 'time_now', v.time_now, 'time_future', v.time_future, 'updated_at', v.updated_at) AS public_vision
      FROM public.garden_vision v
     WHERE v.garden_id = g.id
  ) vis ON true
 WHERE public.visibility_rank(g.public_visibility) >= 1;
