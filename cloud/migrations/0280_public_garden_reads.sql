-- Another user sees of a garden only what its owner made public, and only through the
-- view public_gardens, which picks the columns by the garden's visibility (its boundary
-- and plant positions at "public4_geodata") and shows its owner only with show_owner.
-- The gardens table and the garden plants are read by the garden's own user, its
-- members and admins; they no longer show every column of a public garden to anyone
-- signed in. A public garden's owner is found for a message through
-- public_garden_owner, and its cover may still be signed by anyone signed in; its drawn
-- layers and drone photos stay readable as before.

DROP POLICY garden_plants_select ON public."gardenPlants";
CREATE POLICY garden_plants_select ON public."gardenPlants" FOR SELECT TO authenticated
  USING (public.owns_garden(garden_id) OR public.is_admin() OR public.is_garden_member(garden_id));

DROP POLICY gardens_select ON public.gardens;
CREATE POLICY gardens_select ON public.gardens FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR public.is_admin() OR public.is_garden_member(id));

-- The cover check ran with the caller's rights on gardens; it now names who may read.
CREATE OR REPLACE FUNCTION storage.is_readable_garden_cover(object_name text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g
                        WHERE g.cover_image_url = object_name
                          AND (g.user_id = auth.uid() OR public.visibility_rank(g.public_visibility) >= 1
                               OR public.is_admin() OR public.is_garden_member(g.id))) $$;

-- The user id of a garden's owner: for the garden's own user, its members and admins,
-- and for anyone signed in when the garden is public and shows its owner; else null.
CREATE OR REPLACE FUNCTION public.public_garden_owner(p_garden_id bigint) RETURNS uuid
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT g.user_id FROM public.gardens g
         WHERE g.id = p_garden_id
           AND (g.user_id = auth.uid() OR public.is_admin() OR public.is_garden_member(g.id)
                OR (public.visibility_rank(g.public_visibility) >= 1 AND g.show_owner)) $$;
REVOKE EXECUTE ON FUNCTION public.public_garden_owner(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.public_garden_owner(bigint) TO authenticated, service_role;
