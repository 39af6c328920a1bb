-- The showroom: a small decorative garden per user. Layers unlock with usage
-- time, slots take plants the user discovered or planted, the tree grows
-- through stages and skins are bought with Mossbits. The procedures own every
-- change; a user reads only through get_user_showroom.

CREATE TABLE public.showroom_layers (
  layer_key            text PRIMARY KEY,
  order_idx            integer NOT NULL,
  title_key            text NOT NULL,
  description_key      text NOT NULL,
  icon_emoji           text NOT NULL DEFAULT '🌱',
  default_slot_count   integer NOT NULL CHECK (default_slot_count > 0),
  unlock_usage_minutes integer NOT NULL DEFAULT 0
);
ALTER TABLE public.showroom_layers ENABLE ROW LEVEL SECURITY;
CREATE POLICY showroom_layers_read ON public.showroom_layers FOR SELECT TO authenticated USING (true);
REVOKE INSERT, UPDATE, DELETE ON public.showroom_layers FROM anon, authenticated;

INSERT INTO public.showroom_layers VALUES
  ('ground_cover', 0, 'tSHOWROOM_LAYER_GROUND_COVER', 'tSHOWROOM_LAYER_GROUND_COVER_DESC', '🍀', 4, 0),
  ('herbs', 1, 'tSHOWROOM_LAYER_HERBS', 'tSHOWROOM_LAYER_HERBS_DESC', '🌿', 4, 60),
  ('shrubs', 2, 'tSHOWROOM_LAYER_SHRUBS', 'tSHOWROOM_LAYER_SHRUBS_DESC', '🫐', 3, 300),
  ('climbers', 3, 'tSHOWROOM_LAYER_CLIMBERS', 'tSHOWROOM_LAYER_CLIMBERS_DESC', '🍇', 2, 900);

CREATE TABLE public.showroom_skins (
  skin_key        text PRIMARY KEY,
  category        text NOT NULL CHECK (category IN ('background', 'trunk', 'ground', 'season')),
  mossbits_cost   integer NOT NULL DEFAULT 0 CHECK (mossbits_cost >= 0),
  title_key       text NOT NULL,
  description_key text NOT NULL,
  preview_emoji   text,
  sort_order      integer NOT NULL DEFAULT 0,
  -- Every user owns the default skins without buying them.
  is_default      boolean NOT NULL DEFAULT false
);
ALTER TABLE public.showroom_skins ENABLE ROW LEVEL SECURITY;
CREATE POLICY showroom_skins_read ON public.showroom_skins FOR SELECT TO authenticated USING (true);
REVOKE INSERT, UPDATE, DELETE ON public.showroom_skins FROM anon, authenticated;

INSERT INTO public.showroom_skins VALUES
  ('bg_spring_meadow', 'background', 0, 'tSHOWROOM_SKIN_BG_SPRING_MEADOW', 'tSHOWROOM_SKIN_BG_SPRING_MEADOW_DESC', '🌼', 10, true),
  ('bg_autumn_forest', 'background', 150, 'tSHOWROOM_SKIN_BG_AUTUMN_FOREST', 'tSHOWROOM_SKIN_BG_AUTUMN_FOREST_DESC', '🍂', 20, false),
  ('trunk_oak', 'trunk', 0, 'tSHOWROOM_SKIN_TRUNK_OAK', 'tSHOWROOM_SKIN_TRUNK_OAK_DESC', '🪵', 30, true),
  ('trunk_birch', 'trunk', 120, 'tSHOWROOM_SKIN_TRUNK_BIRCH', 'tSHOWROOM_SKIN_TRUNK_BIRCH_DESC', '🌳', 40, false),
  ('ground_earth', 'ground', 0, 'tSHOWROOM_SKIN_GROUND_EARTH', 'tSHOWROOM_SKIN_GROUND_EARTH_DESC', '🟫', 50, true),
  ('ground_moss', 'ground', 100, 'tSHOWROOM_SKIN_GROUND_MOSS', 'tSHOWROOM_SKIN_GROUND_MOSS_DESC', '🟩', 60, false),
  ('season_autumn_glow', 'season', 80, 'tSHOWROOM_SKIN_SEASON_AUTUMN_GLOW', 'tSHOWROOM_SKIN_SEASON_AUTUMN_GLOW_DESC', '🎃', 70, false);

CREATE TABLE public.user_showrooms (
  user_id                uuid PRIMARY KEY REFERENCES public.users (id) ON DELETE CASCADE,
  tree_stage             integer NOT NULL DEFAULT 0,
  tree_type              text,
  active_background_skin text NOT NULL DEFAULT 'bg_spring_meadow',
  active_trunk_skin      text NOT NULL DEFAULT 'trunk_oak',
  active_season_theme    text,
  active_ground_skin     text NOT NULL DEFAULT 'ground_earth',
  updated_at             timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE public.user_showroom_skins (
  user_id      uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  skin_key     text NOT NULL REFERENCES public.showroom_skins (skin_key) ON DELETE CASCADE,
  purchased_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, skin_key)
);
CREATE TABLE public.user_showroom_plantings (
  user_id     uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  layer_key   text NOT NULL REFERENCES public.showroom_layers (layer_key) ON DELETE CASCADE,
  slot_index  integer NOT NULL,
  plant_id    bigint NOT NULL,
  plant_name  text NOT NULL DEFAULT '',
  planted_at  timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, layer_key, slot_index)
);
ALTER TABLE public.user_showrooms ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.user_showroom_skins ENABLE ROW LEVEL SECURITY;
ALTER TABLE public.user_showroom_plantings ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_showrooms_read_own ON public.user_showrooms FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY user_showroom_skins_read_own ON public.user_showroom_skins FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY user_showroom_plantings_read_own ON public.user_showroom_plantings FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.user_showrooms, public.user_showroom_skins, public.user_showroom_plantings
  FROM anon, authenticated;

-- The tree grows through stages 0..5; the next stage costs 100 per stage reached.
CREATE OR REPLACE FUNCTION public.showroom_upgrade_cost(p_stage integer) RETURNS integer
  LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN p_stage >= 5 THEN 0 ELSE 100 * (p_stage + 1) END $$;

-- The caller's showroom row, made on first use, locked for the transaction.
CREATE OR REPLACE FUNCTION public.showroom_row(p_user uuid) RETURNS public.user_showrooms
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    found_row public.user_showrooms%ROWTYPE;
  BEGIN
    INSERT INTO public.user_showrooms (user_id) VALUES (p_user) ON CONFLICT DO NOTHING;
    SELECT * INTO found_row FROM public.user_showrooms s WHERE s.user_id = p_user FOR UPDATE;
    RETURN found_row;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.showroom_row(uuid) FROM PUBLIC, anon, authenticated;

-- True when the user discovered the plant or keeps it in one of their gardens.
-- The garden tables belong to another part of the schema and may not exist yet.
CREATE OR REPLACE FUNCTION public.showroom_plant_allowed(p_user uuid, p_plant_id bigint) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    planted boolean := false;
  BEGIN
    IF EXISTS (SELECT 1 FROM public.user_activities a
                WHERE a.user_id = p_user AND a.activity_type = 'plant_discovered'
                  AND a.reference_id = p_plant_id::text) THEN
      RETURN true;
    END IF;
    IF to_regclass('public."gardenPlants"') IS NOT NULL AND to_regclass('public.gardens') IS NOT NULL THEN
      EXECUTE 'SELECT EXISTS (SELECT 1 FROM public."gardenPlants" gp JOIN public.gardens g ON g.id = gp.garden_id
                               WHERE g.user_id::text = $1::text AND gp.plant_id = $2)'
        INTO planted USING p_user, p_plant_id;
    END IF;
    RETURN coalesce(planted, false);
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.showroom_plant_allowed(uuid, bigint) FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION public.get_user_showroom() RETURNS jsonb
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    room public.user_showrooms%ROWTYPE;
    balance integer;
    usage integer;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'A signed-in user is required' USING ERRCODE = '42501';
    END IF;
    SELECT u.mossbits, u.usage_time INTO balance, usage FROM public.users u WHERE u.id = caller;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'No user row for the caller' USING ERRCODE = 'P0002';
    END IF;
    room := public.showroom_row(caller);
    RETURN jsonb_build_object(
      'tree_stage', room.tree_stage,
      'tree_type', room.tree_type,
      'tree_upgrade_cost', public.showroom_upgrade_cost(room.tree_stage),
      'active_background_skin', room.active_background_skin,
      'active_trunk_skin', room.active_trunk_skin,
      'active_season_theme', room.active_season_theme,
      'active_ground_skin', room.active_ground_skin,
      'mossbits', balance,
      'usage_minutes', usage,
      'layers', coalesce((SELECT jsonb_agg(jsonb_build_object(
                  'layer_key', l.layer_key, 'order_idx', l.order_idx, 'title_key', l.title_key,
                  'description_key', l.description_key, 'icon_emoji', l.icon_emoji,
                  'default_slot_count', l.default_slot_count, 'unlock_usage_minutes', l.unlock_usage_minutes,
                  'unlocked', usage >= l.unlock_usage_minutes) ORDER BY l.order_idx)
                FROM public.showroom_layers l), '[]'::jsonb),
      'plantings', coalesce((SELECT jsonb_agg(jsonb_build_object(
                  'layer_key', p.layer_key, 'slot_index', p.slot_index, 'plant_id', p.plant_id,
                  'plant_name', p.plant_name, 'planted_at', p.planted_at) ORDER BY p.layer_key, p.slot_index)
                FROM public.user_showroom_plantings p WHERE p.user_id = caller), '[]'::jsonb),
      'owned_skins', coalesce((SELECT jsonb_agg(s.skin_key ORDER BY s.sort_order)
                FROM public.showroom_skins s
               WHERE s.is_default OR EXISTS (SELECT 1 FROM public.user_showroom_skins o
                                              WHERE o.user_id = caller AND o.skin_key = s.skin_key)), '[]'::jsonb),
      'shop', coalesce((SELECT jsonb_agg(jsonb_build_object(
                  'skin_key', s.skin_key, 'category', s.category, 'mossbits_cost', s.mossbits_cost,
                  'title_key', s.title_key, 'description_key', s.description_key,
                  'preview_emoji', s.preview_emoji, 'sort_order', s.sort_order) ORDER BY s.sort_order)
                FROM public.showroom_skins s), '[]'::jsonb));
  END
  $$;

-- Puts a plant into a free or occupied slot of an unlocked layer.
CREATE OR REPLACE FUNCTION public.plant_in_showroom(p_layer_key text, p_slot_index integer, p_plant_id bigint)
  RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    layer public.showroom_layers%ROWTYPE;
    usage integer;
    plant_label text := '';
  BEGIN
    IF caller IS NULL OR p_plant_id IS NULL OR p_slot_index IS NULL THEN
      RETURN false;
    END IF;
    SELECT * INTO layer FROM public.showroom_layers l WHERE l.layer_key = p_layer_key;
    IF NOT FOUND OR p_slot_index < 0 OR p_slot_index >= layer.default_slot_count THEN
      RETURN false;
    END IF;
    SELECT u.usage_time INTO usage FROM public.users u WHERE u.id = caller;
    IF usage IS NULL OR usage < layer.unlock_usage_minutes THEN
      RETURN false;
    END IF;
    IF NOT public.showroom_plant_allowed(caller, p_plant_id) THEN
      RETURN false;
    END IF;
    IF to_regclass('public.plants') IS NOT NULL THEN
      EXECUTE 'SELECT coalesce(to_jsonb(p) ->> ''name_common'', to_jsonb(p) ->> ''name_latin'', '''')
                 FROM public.plants p WHERE p.id = $1'
        INTO plant_label USING p_plant_id;
    END IF;
    PERFORM public.showroom_row(caller);
    INSERT INTO public.user_showroom_plantings AS t (user_id, layer_key, slot_index, plant_id, plant_name)
      VALUES (caller, p_layer_key, p_slot_index, p_plant_id, coalesce(plant_label, ''))
      ON CONFLICT ON CONSTRAINT user_showroom_plantings_pkey DO UPDATE
        SET plant_id = EXCLUDED.plant_id, plant_name = EXCLUDED.plant_name, planted_at = now();
    RETURN true;
  END
  $$;

CREATE OR REPLACE FUNCTION public.clear_showroom_slot(p_layer_key text, p_slot_index integer) RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF auth.uid() IS NULL THEN
      RETURN false;
    END IF;
    DELETE FROM public.user_showroom_plantings p
     WHERE p.user_id = auth.uid() AND p.layer_key = p_layer_key AND p.slot_index = p_slot_index;
    RETURN FOUND;
  END
  $$;

-- The new stage, or -4 (not enough Mossbits), -2 (fully grown), -1 (no caller).
CREATE OR REPLACE FUNCTION public.upgrade_showroom_tree_stage() RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    room public.user_showrooms%ROWTYPE;
    cost integer;
  BEGIN
    IF caller IS NULL THEN
      RETURN -1;
    END IF;
    room := public.showroom_row(caller);
    IF room.tree_stage >= 5 THEN
      RETURN -2;
    END IF;
    cost := public.showroom_upgrade_cost(room.tree_stage);
    UPDATE public.users u SET mossbits = u.mossbits - cost WHERE u.id = caller AND u.mossbits >= cost;
    IF NOT FOUND THEN
      RETURN -4;
    END IF;
    UPDATE public.user_showrooms s SET tree_stage = s.tree_stage + 1, updated_at = now() WHERE s.user_id = caller;
    RETURN room.tree_stage + 1;
  END
  $$;

-- 0 bought, -4 not enough Mossbits, -3 already owned, -2 no such skin, -1 no caller.
CREATE OR REPLACE FUNCTION public.purchase_showroom_skin(p_skin_key text) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    skin public.showroom_skins%ROWTYPE;
  BEGIN
    IF caller IS NULL THEN
      RETURN -1;
    END IF;
    SELECT * INTO skin FROM public.showroom_skins s WHERE s.skin_key = p_skin_key;
    IF NOT FOUND THEN
      RETURN -2;
    END IF;
    -- Two purchases of the same skin queue on the showroom row; the second sees the first.
    PERFORM public.showroom_row(caller);
    IF skin.is_default OR EXISTS (SELECT 1 FROM public.user_showroom_skins o
                                   WHERE o.user_id = caller AND o.skin_key = skin.skin_key) THEN
      RETURN -3;
    END IF;
    UPDATE public.users u SET mossbits = u.mossbits - skin.mossbits_cost
     WHERE u.id = caller AND u.mossbits >= skin.mossbits_cost;
    IF NOT FOUND THEN
      RETURN -4;
    END IF;
    INSERT INTO public.user_showroom_skins (user_id, skin_key) VALUES (caller, skin.skin_key);
    RETURN 0;
  END
  $$;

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
           active_season_theme = CASE WHEN skin.category = 'season' THEN skin.skin_key ELSE s.active_season_theme END,
           updated_at = now()
     WHERE s.user_id = caller;
    RETURN true;
  END
  $$;

CREATE OR REPLACE FUNCTION public.set_showroom_tree_type(p_type text) RETURNS boolean
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF auth.uid() IS NULL OR p_type IS NULL OR p_type NOT IN ('apple', 'walnut', 'pear') THEN
      RETURN false;
    END IF;
    PERFORM public.showroom_row(auth.uid());
    UPDATE public.user_showrooms s SET tree_type = p_type, updated_at = now() WHERE s.user_id = auth.uid();
    RETURN true;
  END
  $$;
