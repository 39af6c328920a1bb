-- Achievements: goals counted over a UTC day, an ISO week or a lifetime,
-- evaluated and claimed through procedures. A completed achievement is
-- claimed once per period; the claim credits its Mossbits.

CREATE TABLE public.achievement_definitions (
  achievement_key text PRIMARY KEY,
  period          text NOT NULL CHECK (period IN ('daily', 'weekly', 'lifetime')),
  tier            text NOT NULL,
  group_key       text,
  title_key       text NOT NULL,
  description_key text NOT NULL,
  icon_emoji      text NOT NULL DEFAULT '🏆',
  target_value    integer NOT NULL CHECK (target_value > 0),
  mossbits        integer NOT NULL DEFAULT 0 CHECK (mossbits >= 0),
  sort_order      integer NOT NULL DEFAULT 0,
  -- What is counted: an activity type of user_activities, or "usage_minutes".
  metric          text NOT NULL
);
ALTER TABLE public.achievement_definitions ENABLE ROW LEVEL SECURITY;
CREATE POLICY achievement_definitions_read ON public.achievement_definitions FOR SELECT TO authenticated USING (true);
REVOKE INSERT, UPDATE, DELETE ON public.achievement_definitions FROM anon, authenticated;

INSERT INTO public.achievement_definitions
  (achievement_key, period, tier, group_key, title_key, description_key, icon_emoji, target_value, mossbits, sort_order, metric)
VALUES
  ('daily_discover_3', 'daily', 'bronze', 'discover', 'tACHIEVEMENT_DAILY_DISCOVER_TITLE',
   'tACHIEVEMENT_DAILY_DISCOVER_DESC', '🔍', 3, 10, 10, 'plant_discovered'),
  ('daily_game_1', 'daily', 'bronze', 'games', 'tACHIEVEMENT_DAILY_GAME_TITLE',
   'tACHIEVEMENT_DAILY_GAME_DESC', '🎲', 1, 5, 20, 'game_played'),
  ('weekly_discover_20', 'weekly', 'silver', 'discover', 'tACHIEVEMENT_WEEKLY_DISCOVER_TITLE',
   'tACHIEVEMENT_WEEKLY_DISCOVER_DESC', '🌿', 20, 50, 30, 'plant_discovered'),
  ('weekly_comment_3', 'weekly', 'silver', 'community', 'tACHIEVEMENT_WEEKLY_COMMENT_TITLE',
   'tACHIEVEMENT_WEEKLY_COMMENT_DESC', '💬', 3, 30, 40, 'comment_posted'),
  ('lifetime_discover_100', 'lifetime', 'gold', 'discover', 'tACHIEVEMENT_LIFETIME_DISCOVER_TITLE',
   'tACHIEVEMENT_LIFETIME_DISCOVER_DESC', '🌳', 100, 200, 50, 'plant_discovered'),
  ('lifetime_usage_600', 'lifetime', 'gold', 'usage', 'tACHIEVEMENT_LIFETIME_USAGE_TITLE',
   'tACHIEVEMENT_LIFETIME_USAGE_DESC', '⏳', 600, 150, 60, 'usage_minutes');

CREATE TABLE public.user_achievement_progress (
  user_id          uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  achievement_key  text NOT NULL REFERENCES public.achievement_definitions (achievement_key) ON DELETE CASCADE,
  period_start     timestamptz NOT NULL,
  current_value    integer NOT NULL DEFAULT 0,
  completed_at     timestamptz,
  claimed_at       timestamptz,
  mossbits_claimed integer NOT NULL DEFAULT 0,
  PRIMARY KEY (user_id, achievement_key, period_start)
);
ALTER TABLE public.user_achievement_progress ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_achievement_progress_read_own ON public.user_achievement_progress FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.user_achievement_progress FROM anon, authenticated;

-- The start of the current period; lifetime periods start at the epoch.
CREATE OR REPLACE FUNCTION public.achievement_period_start(p_period text) RETURNS timestamptz
  LANGUAGE sql STABLE SET search_path = public, pg_temp
  AS $$
    SELECT CASE p_period
             WHEN 'daily' THEN date_trunc('day', now() AT TIME ZONE 'UTC') AT TIME ZONE 'UTC'
             WHEN 'weekly' THEN date_trunc('week', now() AT TIME ZONE 'UTC') AT TIME ZONE 'UTC'
             ELSE 'epoch'::timestamptz
           END
  $$;

CREATE OR REPLACE FUNCTION public.achievement_period_end(p_period text) RETURNS timestamptz
  LANGUAGE sql STABLE SET search_path = public, pg_temp
  AS $$
    SELECT CASE p_period
             WHEN 'daily' THEN public.achievement_period_start('daily') + interval '1 day'
             WHEN 'weekly' THEN public.achievement_period_start('weekly') + interval '7 days'
           END
  $$;

-- Brings the caller's progress of the current periods up to date. Returns how
-- many achievements this evaluation completed.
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
    FOR def IN SELECT * FROM public.achievement_definitions ORDER BY sort_order LOOP
      started := public.achievement_period_start(def.period);
      IF def.metric = 'usage_minutes' THEN
        SELECT u.usage_time INTO counted FROM public.users u WHERE u.id = caller;
      ELSE
        SELECT count(*) INTO counted FROM public.user_activities a
         WHERE a.user_id = caller AND a.activity_type = def.metric AND a.created_at >= started;
      END IF;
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

-- Every achievement with the caller's progress in its current period.
CREATE OR REPLACE FUNCTION public.get_user_achievement_status()
  RETURNS TABLE (achievement_key text, period text, tier text, group_key text, title_key text,
                 description_key text, icon_emoji text, target_value integer, mossbits integer,
                 current_value integer, sort_order integer, period_start timestamptz,
                 period_end timestamptz, completed_at timestamptz, claimed_at timestamptz)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT d.achievement_key, d.period, d.tier, d.group_key, d.title_key, d.description_key, d.icon_emoji,
           d.target_value, d.mossbits, coalesce(p.current_value, 0), d.sort_order,
           public.achievement_period_start(d.period), public.achievement_period_end(d.period),
           p.completed_at, p.claimed_at
      FROM public.achievement_definitions d
      LEFT JOIN public.user_achievement_progress p
        ON p.user_id = auth.uid() AND p.achievement_key = d.achievement_key
       AND p.period_start = public.achievement_period_start(d.period)
     WHERE auth.uid() IS NOT NULL
     ORDER BY d.sort_order, d.achievement_key
  $$;

-- Claims a completed achievement of the current period once. Returns the
-- Mossbits credited, 0 when there was nothing to claim.
CREATE OR REPLACE FUNCTION public.claim_user_achievement(p_achievement_key text) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    def public.achievement_definitions%ROWTYPE;
    claimed integer;
  BEGIN
    IF caller IS NULL THEN
      RETURN 0;
    END IF;
    SELECT * INTO def FROM public.achievement_definitions d WHERE d.achievement_key = p_achievement_key;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    -- The claimed_at test inside the update lets only one of two racing claims through.
    UPDATE public.user_achievement_progress p
       SET claimed_at = now(), mossbits_claimed = def.mossbits
     WHERE p.user_id = caller AND p.achievement_key = def.achievement_key
       AND p.period_start = public.achievement_period_start(def.period)
       AND p.completed_at IS NOT NULL AND p.claimed_at IS NULL
    RETURNING p.mossbits_claimed INTO claimed;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    UPDATE public.users u SET mossbits = u.mossbits + claimed WHERE u.id = caller;
    RETURN claimed;
  END
  $$;

-- How many completed achievements of the current periods wait to be claimed.
CREATE OR REPLACE FUNCTION public.has_unclaimed_achievements() RETURNS integer
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT count(*)::integer
      FROM public.user_achievement_progress p
      JOIN public.achievement_definitions d ON d.achievement_key = p.achievement_key
     WHERE p.user_id = auth.uid() AND p.period_start = public.achievement_period_start(d.period)
       AND p.completed_at IS NOT NULL AND p.claimed_at IS NULL
  $$;
