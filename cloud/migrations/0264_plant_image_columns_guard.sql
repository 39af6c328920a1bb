-- The image columns name the photos in the bucket "plant-images", which only
-- administrators write: a signed-in user's correction of a plant keeps its
-- other columns but may not change which photos a plant shows.

CREATE OR REPLACE FUNCTION public.plants_guard_image_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') OR public.is_admin() THEN
      RETURN NEW;
    END IF;
    IF NEW.image_card IS DISTINCT FROM OLD.image_card
       OR NEW.image_blossom_feminine IS DISTINCT FROM OLD.image_blossom_feminine
       OR NEW.image_blossom_masculine IS DISTINCT FROM OLD.image_blossom_masculine
       OR NEW.image_fruit IS DISTINCT FROM OLD.image_fruit
       OR NEW.image_fruit_tree IS DISTINCT FROM OLD.image_fruit_tree
       OR NEW.image_leaf IS DISTINCT FROM OLD.image_leaf
       OR NEW.image_bark IS DISTINCT FROM OLD.image_bark
       OR NEW.image_habitat IS DISTINCT FROM OLD.image_habitat THEN
      RAISE EXCEPTION 'only administrators change the photos of a plant' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER plants_guard_image_columns BEFORE UPDATE ON public.plants
  FOR EACH ROW EXECUTE FUNCTION public.plants_guard_image_columns();
