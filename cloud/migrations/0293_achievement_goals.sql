-- The goals the achievements page shows: daily and weekly goals, each period crowned by a
-- combo, and lifetime achievements in the bronze, silver, gold and legendary tiers and one
-- outside them. A combo counts how many of its period's other goals are completed; notes
-- and garden events are counted from their own tables.

-- The first goals were placeholders; their progress goes with them.
DELETE FROM public.achievement_definitions
 WHERE achievement_key IN ('daily_discover_3', 'daily_game_1', 'weekly_discover_20', 'weekly_comment_3',
                           'lifetime_discover_100', 'lifetime_usage_600');

INSERT INTO public.achievement_definitions
  (achievement_key, period, tier, group_key, title_key, description_key, icon_emoji, target_value, mossbits, sort_order, metric)
VALUES
  ('daily_play_game', 'daily', 'bronze', 'games', 'tACHIEVEMENT_DAILY_PLAY_GAME_TITLE',
   'tACHIEVEMENT_DAILY_PLAY_GAME_DESC', '🎮', 1, 5, 10, 'game_played'),
  ('daily_like_community', 'daily', 'bronze', 'community', 'tACHIEVEMENT_DAILY_LIKE_COMMUNITY_TITLE',
   'tACHIEVEMENT_DAILY_LIKE_COMMUNITY_DESC', '❤️', 1, 5, 20, 'garden_liked'),
  ('daily_write_note', 'daily', 'bronze', 'notes', 'tACHIEVEMENT_DAILY_WRITE_NOTE_TITLE',
   'tACHIEVEMENT_DAILY_WRITE_NOTE_DESC', '📝', 1, 5, 30, 'note_written'),
  ('daily_garden_event', 'daily', 'bronze', 'garden', 'tACHIEVEMENT_DAILY_GARDEN_EVENT_TITLE',
   'tACHIEVEMENT_DAILY_GARDEN_EVENT_DESC', '📅', 1, 5, 40, 'garden_event'),
  ('daily_write_comment', 'daily', 'bronze', 'community', 'tACHIEVEMENT_DAILY_WRITE_COMMENT_TITLE',
   'tACHIEVEMENT_DAILY_WRITE_COMMENT_DESC', '💬', 1, 5, 50, 'comment_posted'),
  ('daily_read_3_plants', 'daily', 'bronze', 'discover', 'tACHIEVEMENT_DAILY_READ_3_PLANTS_TITLE',
   'tACHIEVEMENT_DAILY_READ_3_PLANTS_DESC', '📖', 3, 10, 60, 'plant_discovered'),
  ('daily_combo', 'daily', 'gold', 'combo', 'tACHIEVEMENT_DAILY_COMBO_TITLE',
   'tACHIEVEMENT_DAILY_COMBO_DESC', '⭐', 3, 25, 100, 'combo'),
  ('weekly_play_3_games', 'weekly', 'silver', 'games', 'tACHIEVEMENT_WEEKLY_PLAY_3_GAMES_TITLE',
   'tACHIEVEMENT_WEEKLY_PLAY_3_GAMES_DESC', '🎮', 3, 20, 110, 'game_played'),
  ('weekly_3_notes', 'weekly', 'silver', 'notes', 'tACHIEVEMENT_WEEKLY_3_NOTES_TITLE',
   'tACHIEVEMENT_WEEKLY_3_NOTES_DESC', '📝', 3, 20, 120, 'note_written'),
  ('weekly_3_garden_events', 'weekly', 'silver', 'garden', 'tACHIEVEMENT_WEEKLY_3_GARDEN_EVENTS_TITLE',
   'tACHIEVEMENT_WEEKLY_3_GARDEN_EVENTS_DESC', '📅', 3, 20, 130, 'garden_event'),
  ('weekly_read_10_plants', 'weekly', 'silver', 'discover', 'tACHIEVEMENT_WEEKLY_READ_10_PLANTS_TITLE',
   'tACHIEVEMENT_WEEKLY_READ_10_PLANTS_DESC', '📖', 10, 30, 140, 'plant_discovered'),
  ('weekly_combo', 'weekly', 'gold', 'combo', 'tACHIEVEMENT_WEEKLY_COMBO_TITLE',
   'tACHIEVEMENT_WEEKLY_COMBO_DESC', '🏅', 3, 75, 200, 'combo'),
  ('first_plant', 'lifetime', 'bronze', 'discover', 'tACHIEVEMENT_FIRST_PLANT_TITLE',
   'tACHIEVEMENT_FIRST_PLANT_DESC', '🌱', 1, 10, 300, 'plant_discovered'),
  ('note_scholar_bronze', 'lifetime', 'bronze', 'notes', 'tACHIEVEMENT_NOTE_SCHOLAR_BRONZE_TITLE',
   'tACHIEVEMENT_NOTE_SCHOLAR_BRONZE_DESC', '📝', 5, 20, 310, 'note_written'),
  ('note_scholar_silver', 'lifetime', 'silver', 'notes', 'tACHIEVEMENT_NOTE_SCHOLAR_SILVER_TITLE',
   'tACHIEVEMENT_NOTE_SCHOLAR_SILVER_DESC', '📝', 25, 50, 311, 'note_written'),
  ('note_scholar_gold', 'lifetime', 'gold', 'notes', 'tACHIEVEMENT_NOTE_SCHOLAR_GOLD_TITLE',
   'tACHIEVEMENT_NOTE_SCHOLAR_GOLD_DESC', '📝', 100, 150, 312, 'note_written'),
  ('community_voice_bronze', 'lifetime', 'bronze', 'community', 'tACHIEVEMENT_COMMUNITY_VOICE_BRONZE_TITLE',
   'tACHIEVEMENT_COMMUNITY_VOICE_BRONZE_DESC', '💬', 5, 20, 320, 'comment_posted'),
  ('community_voice_silver', 'lifetime', 'silver', 'community', 'tACHIEVEMENT_COMMUNITY_VOICE_SILVER_TITLE',
   'tACHIEVEMENT_COMMUNITY_VOICE_SILVER_DESC', '💬', 25, 50, 321, 'comment_posted'),
  ('community_voice_gold', 'lifetime', 'gold', 'community', 'tACHIEVEMENT_COMMUNITY_VOICE_GOLD_TITLE',
   'tACHIEVEMENT_COMMUNITY_VOICE_GOLD_DESC', '💬', 100, 150, 322, 'comment_posted'),
  ('plant_dex_bronze', 'lifetime', 'bronze', 'discover', 'tACHIEVEMENT_PLANT_DEX_BRONZE_TITLE',
   'tACHIEVEMENT_PLANT_DEX_BRONZE_DESC', '📚', 25, 20, 330, 'plant_discovered'),
  ('plant_dex_silver', 'lifetime', 'silver', 'discover', 'tACHIEVEMENT_PLANT_DEX_SILVER_TITLE',
   'tACHIEVEMENT_PLANT_DEX_SILVER_DESC', '📚', 100, 50, 331, 'plant_discovered'),
  ('plant_dex_gold', 'lifetime', 'gold', 'discover', 'tACHIEVEMENT_PLANT_DEX_GOLD_TITLE',
   'tACHIEVEMENT_PLANT_DEX_GOLD_DESC', '📚', 500, 150, 332, 'plant_discovered'),
  ('game_champion', 'lifetime', 'legendary', 'games', 'tACHIEVEMENT_GAME_CHAMPION_TITLE',
   'tACHIEVEMENT_GAME_CHAMPION_DESC', '🏆', 250, 300, 340, 'game_played'),
  ('legend_status', 'lifetime', 'legendary', 'usage', 'tACHIEVEMENT_LEGEND_STATUS_TITLE',
   'tACHIEVEMENT_LEGEND_STATUS_DESC', '✨', 6000, 500, 350, 'usage_minutes'),
  ('green_thumb_master', 'lifetime', 'master', 'garden', 'tACHIEVEMENT_GREEN_THUMB_MASTER_TITLE',
   'tACHIEVEMENT_GREEN_THUMB_MASTER_DESC', '🌿', 200, 200, 360, 'garden_event');

-- Brings the caller's progress of the current periods up to date. Returns how many
-- achievements this evaluation completed. Combos come last, so that they count the goals
-- this same evaluation completed.
CREATE OR REPLACE FUNCTION public.evaluate_user_achievements() RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    def public.achievement_definitions%ROWTYPE;
    started timestamptz;
    counted integer;
    newly integer := 0;
    was_completed boolean;
  BEGIN
    IF caller IS NULL THEN
      RETURN 0;
    END IF;
    PERFORM 1 FROM public.users u WHERE u.id = caller FOR UPDATE;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    FOR def IN SELECT * FROM public.achievement_definitions d ORDER BY d.metric = 'combo', d.sort_order LOOP
      started := public.achievement_period_start(def.period);
      IF def.metric = 'usage_minutes' THEN
        SELECT u.usage_time INTO counted FROM public.users u WHERE u.id = caller;
      ELSIF def.metric = 'note_written' THEN
        SELECT count(*) INTO counted FROM public.notes n
         WHERE n.user_id = caller AND n.created_at >= started;
      ELSIF def.metric = 'garden_event' THEN
        SELECT count(*) INTO counted
          FROM public."gardenPlant_events" e
          JOIN public."gardenPlants" gp ON gp.id = e.gardenplant_id
          JOIN public.gardens g ON g.id = gp.garden_id
         WHERE g.user_id = caller AND e.event_date >= started AND e.event_date <= now();
      ELSIF def.metric = 'combo' THEN
        SELECT count(*) INTO counted
          FROM public.user_achievement_progress p
          JOIN public.achievement_definitions sub ON sub.achievement_key = p.achievement_key
         WHERE p.user_id = caller AND sub.period = def.period AND sub.metric <> 'combo'
           AND p.period_start = started AND p.completed_at IS NOT NULL;
      ELSE
        SELECT count(*) INTO counted FROM public.user_activities a
         WHERE a.user_id = caller AND a.activity_type = def.metric AND a.created_at >= started;
      END IF;
      counted := coalesce(counted, 0);
      SELECT p.completed_at IS NOT NULL INTO was_completed FROM public.user_achievement_progress p
       WHERE p.user_id = caller AND p.achievement_key = def.achievement_key AND p.period_start = started;
      INSERT INTO public.user_achievement_progress AS p (user_id, achievement_key, period_start, current_value, completed_at)
        VALUES (caller, def.achievement_key, started, counted,
                CASE WHEN counted >= def.target_value THEN now() END)
        ON CONFLICT ON CONSTRAINT user_achievement_progress_pkey DO UPDATE
          SET current_value = EXCLUDED.current_value,
              completed_at = coalesce(p.completed_at, EXCLUDED.completed_at);
      IF counted >= def.target_value AND NOT coalesce(was_completed, false) THEN
        newly := newly + 1;
      END IF;
    END LOOP;
    RETURN newly;
  END
  $$;
