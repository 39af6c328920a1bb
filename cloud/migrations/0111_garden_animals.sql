-- The animals kept in gardens: one row per group of one catalogue animal, its
-- head count, costs and per-product overrides. A user reads and writes only
-- their own rows, in their own gardens.

CREATE TABLE public.gardenanimals (
  id                          bigserial PRIMARY KEY,
  -- The gardens live in a later migration; ownership is checked by the policies.
  garden_id                   bigint,
  user_id                     uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  animal_id                   bigint NOT NULL REFERENCES public.animals (id),
  nickname                    text,
  breed_name                  text,
  count                       integer NOT NULL DEFAULT 1 CHECK (count >= 0),
  females_count               integer CHECK (females_count >= 0),
  birthyear                   integer,
  acquisition_cost            double precision,
  status                      text NOT NULL DEFAULT 'alive',
  more_info                   jsonb,
  product_overrides           jsonb NOT NULL DEFAULT '[]' CHECK (jsonb_typeof(product_overrides) = 'array'),
  own_cost_per_year           double precision,
  own_labor_minutes_per_year  integer,
  created_at                  timestamptz NOT NULL DEFAULT now(),
  last_edit                   timestamptz
);
CREATE INDEX gardenanimals_garden_id ON public.gardenanimals (garden_id);
CREATE INDEX gardenanimals_animal_id ON public.gardenanimals (animal_id);

-- PL/pgSQL resolves the gardens table when it runs, after every migration.
CREATE OR REPLACE FUNCTION public.gardenanimals_owns_garden(garden bigint) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    RETURN EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = garden AND g.user_id = auth.uid());
  END
  $$;
REVOKE ALL ON FUNCTION public.gardenanimals_owns_garden(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.gardenanimals_owns_garden(bigint) TO authenticated, service_role;

-- The owner and the creation time are the server's: set on insert, kept on update.
CREATE OR REPLACE FUNCTION public.gardenanimals_server_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated') THEN
      IF TG_OP = 'INSERT' THEN
        NEW.user_id := auth.uid();
        NEW.created_at := now();
      ELSIF NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.created_at IS DISTINCT FROM OLD.created_at THEN
        RAISE EXCEPTION 'user_id and created_at are set by the server' USING ERRCODE = '42501';
      END IF;
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER gardenanimals_server_columns BEFORE INSERT OR UPDATE ON public.gardenanimals
  FOR EACH ROW EXECUTE FUNCTION public.gardenanimals_server_columns();

ALTER TABLE public.gardenanimals ENABLE ROW LEVEL SECURITY;
CREATE POLICY gardenanimals_select_own ON public.gardenanimals FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY gardenanimals_insert_own ON public.gardenanimals FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND (garden_id IS NULL OR public.gardenanimals_owns_garden(garden_id)));
CREATE POLICY gardenanimals_update_own ON public.gardenanimals FOR UPDATE TO authenticated
  USING (user_id = auth.uid())
  WITH CHECK (user_id = auth.uid() AND (garden_id IS NULL OR public.gardenanimals_owns_garden(garden_id)));
CREATE POLICY gardenanimals_delete_own ON public.gardenanimals FOR DELETE TO authenticated
  USING (user_id = auth.uid());
