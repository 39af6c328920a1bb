-- What a garden membership (granted by accepting an invite) lets its member
-- see: the garden row, its plants, layers, groups and plant events, read only.
-- Changes stay with the garden's own user. The group links are left out: the
-- app follows that table without a filter, so a member's device would receive
-- links to plants it never pulls.
-- Memberships and invites now leave with their garden.

DELETE FROM public.garden_members m WHERE NOT EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = m.garden_id);
DELETE FROM public.garden_invites i WHERE NOT EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = i.garden_id);
ALTER TABLE public.garden_members
  ADD CONSTRAINT garden_members_garden_fk FOREIGN KEY (garden_id) REFERENCES public.gardens (id) ON DELETE CASCADE;
ALTER TABLE public.garden_invites
  ADD CONSTRAINT garden_invites_garden_fk FOREIGN KEY (garden_id) REFERENCES public.gardens (id) ON DELETE CASCADE;

CREATE OR REPLACE FUNCTION public.is_garden_member(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.garden_members m WHERE m.garden_id = garden AND m.user_id = auth.uid()) $$;

CREATE OR REPLACE FUNCTION public.can_read_garden(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g
                        WHERE g.id = garden
                          AND (g.user_id = auth.uid() OR g.public_visibility <> 'private' OR public.is_admin()))
               OR public.is_garden_member(garden) $$;

-- A member of the plant's garden (the events follow their plant).
CREATE OR REPLACE FUNCTION public.is_garden_plant_member(plant bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public."gardenPlants" p
                        WHERE p.id = plant AND public.is_garden_member(p.garden_id)) $$;

REVOKE EXECUTE ON FUNCTION public.is_garden_member(bigint), public.is_garden_plant_member(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.is_garden_member(bigint), public.is_garden_plant_member(bigint)
  TO authenticated, service_role;

DROP POLICY gardens_select ON public.gardens;
CREATE POLICY gardens_select ON public.gardens FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR public_visibility <> 'private' OR public.is_admin() OR public.is_garden_member(id));

DROP POLICY groups_select_own ON public.groups;
CREATE POLICY groups_select ON public.groups FOR SELECT TO authenticated
  USING (public.owns_garden(gardenid) OR public.is_garden_member(gardenid));

DROP POLICY garden_plant_events_select_own ON public."gardenPlant_events";
CREATE POLICY garden_plant_events_select ON public."gardenPlant_events" FOR SELECT TO authenticated
  USING (public.owns_garden_plant(gardenplant_id) OR public.is_garden_plant_member(gardenplant_id));
