-- Catalogue corrections by signed-in users: the apps upsert a plant on its
-- Latin name and keep, in the row's "metadata", who changed which field.
-- Every signed-in user may correct a plant; the row's id stays, and a caller
-- writes provenance only under their own key ("user_filled-" and their id).

CREATE POLICY plants_user_update ON public.plants FOR UPDATE TO authenticated USING (true) WITH CHECK (true);

-- The three filled-by objects are always present after an app's upsert; a
-- missing one counts as empty, so adding it changes nothing.
CREATE OR REPLACE FUNCTION public.plant_metadata_without(meta jsonb, own_key text) RETURNS jsonb
  LANGUAGE sql IMMUTABLE
  AS $$
    SELECT jsonb_build_object('ai_filled', '{}'::jsonb, 'default_filled', '{}'::jsonb, 'existing_filled', '{}'::jsonb)
           || (coalesce(meta, '{}'::jsonb) - own_key)
  $$;

CREATE OR REPLACE FUNCTION public.plants_guard_provenance() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  DECLARE
    own_key text := 'user_filled-' || coalesce(auth.uid()::text, 'unknown_user');
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') OR public.is_admin() THEN
      RETURN NEW;
    END IF;
    IF jsonb_typeof(NEW.metadata) IS DISTINCT FROM 'object' THEN
      RAISE EXCEPTION 'metadata must be an object' USING ERRCODE = '22023';
    END IF;
    -- An upsert's insert half meets an existing Latin name: its update half checks.
    IF TG_OP = 'INSERT' AND EXISTS (SELECT 1 FROM public.plants p WHERE p.name_latin = NEW.name_latin) THEN
      RETURN NEW;
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.id IS DISTINCT FROM OLD.id THEN
      RAISE EXCEPTION 'a plant keeps its id' USING ERRCODE = '42501';
    END IF;
    IF public.plant_metadata_without(NEW.metadata, own_key)
       IS DISTINCT FROM public.plant_metadata_without(CASE WHEN TG_OP = 'UPDATE' THEN OLD.metadata END, own_key) THEN
      RAISE EXCEPTION 'a user writes provenance only under their own key' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER plants_guard_provenance BEFORE INSERT OR UPDATE ON public.plants
  FOR EACH ROW EXECUTE FUNCTION public.plants_guard_provenance();
