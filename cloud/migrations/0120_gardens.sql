-- Gardens and what belongs to them: their plants, plant groups, the links of
-- plants to groups and the plant events. A user reads and writes only their
-- own gardens and their rows; every signed-in user reads a public garden and
-- its plants. Deleting a garden deletes everything under it.

CREATE TABLE public.gardens (
  id                 bigserial PRIMARY KEY,
  user_id            uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  name               text NOT NULL,
  garden_type        text,
  hardiness_zone     integer,
  soil_type          text,
  soil_fertility     integer,
  soil_conditions    text[],
  landscape_type     text[],
  is_active          boolean,
  location           text,
  geo_data           jsonb,
  size               integer,
  creation_date      timestamptz,
  ph_value           double precision,
  "0winter_start"    integer NOT NULL DEFAULT 0,
  "1spring_start"    integer NOT NULL DEFAULT 50,
  "4summer_start"    integer NOT NULL DEFAULT 140,
  "7autumn_start"    integer NOT NULL DEFAULT 240,
  is_public          boolean NOT NULL DEFAULT false,
  postal_code        text,
  country_code       text NOT NULL DEFAULT 'DE',
  public_description text,
  cover_image_url    text,
  tags               text[] NOT NULL DEFAULT '{}',
  show_owner         boolean NOT NULL DEFAULT true,
  public_visibility  text NOT NULL DEFAULT 'private',
  unlocked_awards    text[] NOT NULL DEFAULT '{}',
  likes_count        integer NOT NULL DEFAULT 0,
  views_count        integer NOT NULL DEFAULT 0,
  last_activity_at   timestamptz,
  lat                double precision,
  lon                double precision
);
CREATE INDEX gardens_user_id ON public.gardens (user_id);

CREATE TABLE public."gardenPlants" (
  id                   bigserial PRIMARY KEY,
  garden_id            bigint NOT NULL REFERENCES public.gardens (id) ON DELETE CASCADE,
  -- The catalogue plant; the catalogue lives in its own migration.
  plant_id             bigint NOT NULL,
  nickname             text,
  germyear             integer,
  diameter             double precision,
  created_at           timestamptz DEFAULT now(),
  last_edit            timestamptz,
  sublayer_possible    boolean NOT NULL DEFAULT false,
  is_planted           boolean NOT NULL DEFAULT true,
  hedge                boolean NOT NULL DEFAULT false,
  hedge_length         double precision,
  copies               integer NOT NULL DEFAULT 1,
  layer                text CHECK (layer IN ('A', 'B', 'C', 'D', 'E', 'F', 'H', 'G', 'K', 'W')),
  plant_status         text NOT NULL DEFAULT 'planted'
                         CHECK (plant_status IN ('planted', 'idea', 'inpot', 'dead', 'transplanted', 'idea_of_removal')),
  geo_data             jsonb,
  trunk_diameter       double precision,
  height               double precision,
  harvest_price_per_kg double precision,
  real_yield_kg        double precision,
  max_width            double precision,
  max_height           double precision,
  future_event         integer,
  more_info            jsonb
);
CREATE INDEX garden_plants_garden_id ON public."gardenPlants" (garden_id);

CREATE TABLE public.groups (
  id       bigserial PRIMARY KEY,
  name     text NOT NULL,
  gardenid bigint NOT NULL REFERENCES public.gardens (id) ON DELETE CASCADE,
  type     text,
  note     text
);
CREATE INDEX groups_gardenid ON public.groups (gardenid);

CREATE TABLE public.groups_of_gardenplants (
  gardenplantid bigint NOT NULL REFERENCES public."gardenPlants" (id) ON DELETE CASCADE,
  groupid       bigint NOT NULL REFERENCES public.groups (id) ON DELETE CASCADE,
  orderindex    integer DEFAULT 0,
  PRIMARY KEY (gardenplantid, groupid)
);
CREATE INDEX groups_of_gardenplants_groupid ON public.groups_of_gardenplants (groupid);

CREATE TABLE public."gardenPlant_events" (
  id             bigserial PRIMARY KEY,
  gardenplant_id bigint NOT NULL REFERENCES public."gardenPlants" (id) ON DELETE CASCADE,
  type           text NOT NULL,
  event_date     timestamptz NOT NULL,
  note           text
);
CREATE INDEX garden_plant_events_gardenplant_id ON public."gardenPlant_events" (gardenplant_id);

-- Access rules in one place each; they run as their owner so that policies of
-- one table may look into another without that table's policies. Later
-- migrations may replace them (garden members).
CREATE OR REPLACE FUNCTION public.owns_garden(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = garden AND g.user_id = auth.uid()) $$;

CREATE OR REPLACE FUNCTION public.can_read_garden(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g
                        WHERE g.id = garden
                          AND (g.user_id = auth.uid() OR g.public_visibility <> 'private' OR public.is_admin())) $$;

CREATE OR REPLACE FUNCTION public.owns_garden_plant(plant bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public."gardenPlants" p
                        WHERE p.id = plant AND public.owns_garden(p.garden_id)) $$;

CREATE OR REPLACE FUNCTION public.owns_group(grp bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.groups g WHERE g.id = grp AND public.owns_garden(g.gardenid)) $$;

GRANT EXECUTE ON FUNCTION public.owns_garden(bigint), public.can_read_garden(bigint),
  public.owns_garden_plant(bigint), public.owns_group(bigint) TO authenticated, service_role;

ALTER TABLE public.gardens ENABLE ROW LEVEL SECURITY;
CREATE POLICY gardens_select ON public.gardens FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR public_visibility <> 'private' OR public.is_admin());
CREATE POLICY gardens_insert_own ON public.gardens FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid());
CREATE POLICY gardens_update_own ON public.gardens FOR UPDATE TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY gardens_delete_own ON public.gardens FOR DELETE TO authenticated
  USING (user_id = auth.uid());

-- Likes and views are counted by the server: a client's insert starts them at
-- 0, an update may only write back the stored values.
CREATE OR REPLACE FUNCTION public.gardens_guard_server_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated') THEN
      IF TG_OP = 'INSERT' THEN
        NEW.likes_count := 0;
        NEW.views_count := 0;
      ELSIF NEW.likes_count IS DISTINCT FROM OLD.likes_count OR NEW.views_count IS DISTINCT FROM OLD.views_count THEN
        RAISE EXCEPTION 'likes_count and views_count change only through the server' USING ERRCODE = '42501';
      END IF;
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER gardens_guard_server_columns BEFORE INSERT OR UPDATE ON public.gardens
  FOR EACH ROW EXECUTE FUNCTION public.gardens_guard_server_columns();

ALTER TABLE public."gardenPlants" ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_plants_select ON public."gardenPlants" FOR SELECT TO authenticated
  USING (public.can_read_garden(garden_id));
CREATE POLICY garden_plants_insert_own ON public."gardenPlants" FOR INSERT TO authenticated
  WITH CHECK (public.owns_garden(garden_id));
-- Updates filter on the row id only: the policy is the owner check, and a
-- plant cannot be moved into another user's garden.
CREATE POLICY garden_plants_update_own ON public."gardenPlants" FOR UPDATE TO authenticated
  USING (public.owns_garden(garden_id)) WITH CHECK (public.owns_garden(garden_id));
CREATE POLICY garden_plants_delete_own ON public."gardenPlants" FOR DELETE TO authenticated
  USING (public.owns_garden(garden_id));

ALTER TABLE public.groups ENABLE ROW LEVEL SECURITY;
CREATE POLICY groups_select_own ON public.groups FOR SELECT TO authenticated
  USING (public.owns_garden(gardenid));
CREATE POLICY groups_insert_own ON public.groups FOR INSERT TO authenticated
  WITH CHECK (public.owns_garden(gardenid));
CREATE POLICY groups_update_own ON public.groups FOR UPDATE TO authenticated
  USING (public.owns_garden(gardenid)) WITH CHECK (public.owns_garden(gardenid));
CREATE POLICY groups_delete_own ON public.groups FOR DELETE TO authenticated
  USING (public.owns_garden(gardenid));

-- The app reads and follows this table without a filter, so the policy alone
-- keeps other users' links out of a device.
ALTER TABLE public.groups_of_gardenplants ENABLE ROW LEVEL SECURITY;
CREATE POLICY groups_of_gardenplants_select_own ON public.groups_of_gardenplants FOR SELECT TO authenticated
  USING (public.owns_garden_plant(gardenplantid));
CREATE POLICY groups_of_gardenplants_insert_own ON public.groups_of_gardenplants FOR INSERT TO authenticated
  WITH CHECK (public.owns_garden_plant(gardenplantid) AND public.owns_group(groupid));
CREATE POLICY groups_of_gardenplants_update_own ON public.groups_of_gardenplants FOR UPDATE TO authenticated
  USING (public.owns_garden_plant(gardenplantid))
  WITH CHECK (public.owns_garden_plant(gardenplantid) AND public.owns_group(groupid));
CREATE POLICY groups_of_gardenplants_delete_own ON public.groups_of_gardenplants FOR DELETE TO authenticated
  USING (public.owns_garden_plant(gardenplantid));

ALTER TABLE public."gardenPlant_events" ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_plant_events_select_own ON public."gardenPlant_events" FOR SELECT TO authenticated
  USING (public.owns_garden_plant(gardenplant_id));
CREATE POLICY garden_plant_events_insert_own ON public."gardenPlant_events" FOR INSERT TO authenticated
  WITH CHECK (public.owns_garden_plant(gardenplant_id));
CREATE POLICY garden_plant_events_update_own ON public."gardenPlant_events" FOR UPDATE TO authenticated
  USING (public.owns_garden_plant(gardenplant_id)) WITH CHECK (public.owns_garden_plant(gardenplant_id));
CREATE POLICY garden_plant_events_delete_own ON public."gardenPlant_events" FOR DELETE TO authenticated
  USING (public.owns_garden_plant(gardenplant_id));

SELECT realtime.watch_table('public.gardens');
SELECT realtime.watch_table('public."gardenPlants"');
SELECT realtime.watch_table('public.groups_of_gardenplants');
