-- The showroom's layers follow the board the app draws: the tree block in the
-- middle, three rings of slots around it (shrub 12, perennial 20, ground
-- cover 28, numbered clockwise from each ring's top-left corner) and a few
-- slots for climbers and fungi beside the tree. Every ring slot the board
-- offers is one plant_in_showroom accepts. The season skins are the category
-- "season_theme", the name the app's shop tabs and the showroom's
-- active_season_theme column use.

-- The earlier keys name the same places; their plantings move with them.
INSERT INTO public.showroom_layers VALUES
  ('tree', 0, 'tSHOWROOM_LAYER_TREE', 'tSHOWROOM_LAYER_TREE_DESC', '🌳', 1, 0),
  ('shrub', 1, 'tSHOWROOM_LAYER_SHRUBS', 'tSHOWROOM_LAYER_SHRUBS_DESC', '🫐', 12, 0),
  ('perennial', 2, 'tSHOWROOM_LAYER_HERBS', 'tSHOWROOM_LAYER_HERBS_DESC', '🌿', 20, 60),
  ('climber', 4, 'tSHOWROOM_LAYER_CLIMBERS', 'tSHOWROOM_LAYER_CLIMBERS_DESC', '🍇', 3, 600),
  ('fungi', 5, 'tSHOWROOM_LAYER_FUNGI', 'tSHOWROOM_LAYER_FUNGI_DESC', '🍄', 4, 900);
UPDATE public.showroom_layers
   SET order_idx = 3, default_slot_count = 28, unlock_usage_minutes = 300
 WHERE layer_key = 'ground_cover';

UPDATE public.user_showroom_plantings p
   SET layer_key = CASE p.layer_key WHEN 'herbs' THEN 'perennial'
                                    WHEN 'shrubs' THEN 'shrub'
                                    WHEN 'climbers' THEN 'climber' END
 WHERE p.layer_key IN ('herbs', 'shrubs', 'climbers');
DELETE FROM public.showroom_layers WHERE layer_key IN ('herbs', 'shrubs', 'climbers');

ALTER TABLE public.showroom_skins DROP CONSTRAINT showroom_skins_category_check;
UPDATE public.showroom_skins SET category = 'season_theme' WHERE category = 'season';
ALTER TABLE public.showroom_skins ADD CONSTRAINT showroom_skins_category_check
  CHECK (category IN ('background', 'trunk', 'ground', 'season_theme'));

CREATE OR REPLACE FUNCTION public.equip_showroom_skin(p_skin_key text) RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    skin public.showroom_skins%ROWTYPE;
  BEGIN
    IF caller IS NULL THEN
      RETURN false;
    END IF;
    SELECT * INTO skin FROM public.showroom_skins s WHERE s.skin_key = p_skin_key;
    IF NOT FOUND THEN
      RETURN false;
    END IF;
    IF NOT skin.is_default AND NOT EXISTS (SELECT 1 FROM public.user_showroom_skins o
                                            WHERE o.user_id = caller AND o.skin_key = skin.skin_key) THEN
      RETURN false;
    END IF;
    PERFORM public.showroom_row(caller);
    UPDATE public.user_showrooms s
       SET active_background_skin = CASE WHEN skin.category = 'background' THEN skin.skin_key ELSE s.active_background_skin END,
           active_trunk_skin = CASE WHEN skin.category = 'trunk' THEN skin.skin_key ELSE s.active_trunk_skin END,
           active_ground_skin = CASE WHEN skin.category = 'ground' THEN skin.skin_key ELSE s.active_ground_skin END,
           active_season_theme = CASE WHEN skin.category = 'season_theme' THEN skin.skin_key ELSE s.active_season_theme END,
           updated_at = now()
     WHERE s.user_id = caller;
    RETURN true;
  END
  $$;
