-- Which plants the whole community sees ("S") is the administrators' choice: a
-- signed-in user may add and correct plants, but neither adds a plant marked
-- "S" nor changes the visibility of a stored one.

CREATE OR REPLACE FUNCTION public.plants_guard_visibility() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') OR public.is_admin() THEN
      RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
      -- An upsert's insert half meets an existing Latin name: its update half checks.
      IF EXISTS (SELECT 1 FROM public.plants p WHERE p.name_latin = NEW.name_latin) THEN
        RETURN NEW;
      END IF;
      IF NEW.read_permission = 'S' THEN
        RAISE EXCEPTION 'only administrators mark a plant as seen by everyone' USING ERRCODE = '42501';
      END IF;
    ELSIF NEW.read_permission IS DISTINCT FROM OLD.read_permission THEN
      RAISE EXCEPTION 'only administrators change who sees a plant' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER plants_guard_visibility BEFORE INSERT OR UPDATE ON public.plants
  FOR EACH ROW EXECUTE FUNCTION public.plants_guard_visibility();
