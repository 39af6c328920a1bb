-- A drawn layer links only to a garden plant or a plant group of its own garden, and a
-- removed plant or group leaves its layers without the link instead of a dangling id.

-- Links that point nowhere, or into another garden, are dropped before the keys hold.
UPDATE public.garden_layers l SET linked_gardenplant_id = NULL
  WHERE linked_gardenplant_id IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM public."gardenPlants" p
                    WHERE p.id = l.linked_gardenplant_id AND p.garden_id = l.garden_id);
UPDATE public.garden_layers l SET linked_group_id = NULL
  WHERE linked_group_id IS NOT NULL
    AND NOT EXISTS (SELECT 1 FROM public.groups g WHERE g.id = l.linked_group_id AND g.gardenid = l.garden_id);

ALTER TABLE public.garden_layers
  ADD CONSTRAINT garden_layers_linked_gardenplant_fkey FOREIGN KEY (linked_gardenplant_id)
    REFERENCES public."gardenPlants" (id) ON DELETE SET NULL,
  ADD CONSTRAINT garden_layers_linked_group_fkey FOREIGN KEY (linked_group_id)
    REFERENCES public.groups (id) ON DELETE SET NULL;
-- A deleted plant or group finds its layers through these.
CREATE INDEX garden_layers_linked_gardenplant_id ON public.garden_layers (linked_gardenplant_id);
CREATE INDEX garden_layers_linked_group_id ON public.garden_layers (linked_group_id);

-- Checked as the definer: a caller who cannot read the other garden must still be refused,
-- and one who can must not be let through.
CREATE OR REPLACE FUNCTION public.garden_layers_same_garden_links() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF NEW.linked_gardenplant_id IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM public."gardenPlants" p
         WHERE p.id = NEW.linked_gardenplant_id AND p.garden_id = NEW.garden_id) THEN
      RAISE EXCEPTION 'a layer links only to a garden plant of its own garden' USING ERRCODE = '23514';
    END IF;
    IF NEW.linked_group_id IS NOT NULL AND NOT EXISTS (
         SELECT 1 FROM public.groups g WHERE g.id = NEW.linked_group_id AND g.gardenid = NEW.garden_id) THEN
      RAISE EXCEPTION 'a layer links only to a plant group of its own garden' USING ERRCODE = '23514';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER garden_layers_same_garden_links
  BEFORE INSERT OR UPDATE OF linked_gardenplant_id, linked_group_id, garden_id ON public.garden_layers
  FOR EACH ROW EXECUTE FUNCTION public.garden_layers_same_garden_links();
