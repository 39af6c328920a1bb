-- Usage time and activity rewards: the device reports active minutes, single
-- activities earn Mossbits and experience within daily caps. Only the
-- procedures write; a user reads their own activities.

-- Usage time feeds ranks, avatars and showroom layers, so it changes only
-- through increment_usage_time (an unchanged value written back passes).
CREATE OR REPLACE FUNCTION public.users_guard_usage_time() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated') AND NEW.usage_time IS DISTINCT FROM OLD.usage_time THEN
      RAISE EXCEPTION 'usage_time changes only through the server' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER users_guard_usage_time BEFORE UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.users_guard_usage_time();

-- When each user's last usage report was accepted: a report may add at most
-- the minutes that passed since then.
CREATE TABLE public.usage_time_reports (
  user_id          uuid PRIMARY KEY REFERENCES public.users (id) ON DELETE CASCADE,
  last_reported_at timestamptz NOT NULL
);
ALTER TABLE public.usage_time_reports ENABLE ROW LEVEL SECURITY;
CREATE POLICY usage_time_reports_read_own ON public.usage_time_reports FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.usage_time_reports FROM anon, authenticated;

-- Adds the caller's active minutes. `user_id` must be the caller; the minutes
-- are capped by the time since the last accepted report (the first report of
-- an account by one flush interval, 5 minutes). Returns the minutes added.
CREATE OR REPLACE FUNCTION public.increment_usage_time(user_id uuid, minutes integer) RETURNS integer
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    last_at timestamptz;
    allowed integer;
    added integer;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'A signed-in user is required' USING ERRCODE = '42501';
    END IF;
    IF increment_usage_time.user_id IS DISTINCT FROM caller THEN
      RAISE EXCEPTION 'Only your own usage time can be reported' USING ERRCODE = '42501';
    END IF;
    IF minutes IS NULL OR minutes <= 0 THEN
      RETURN 0;
    END IF;
    -- The row lock makes a concurrent report wait and then see this one.
    PERFORM 1 FROM public.users u WHERE u.id = caller FOR UPDATE;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    SELECT r.last_reported_at INTO last_at FROM public.usage_time_reports r WHERE r.user_id = caller;
    IF last_at IS NULL THEN
      allowed := 5;
    ELSE
      -- One minute of slack for seconds carried over from the previous report.
      allowed := floor(extract(epoch FROM (now() - last_at)) / 60)::integer + 1;
    END IF;
    added := least(minutes, allowed);
    IF added <= 0 THEN
      RETURN 0;
    END IF;
    UPDATE public.users u SET usage_time = u.usage_time + added WHERE u.id = caller;
    INSERT INTO public.usage_time_reports AS r (user_id, last_reported_at) VALUES (caller, now())
      ON CONFLICT ON CONSTRAINT usage_time_reports_pkey DO UPDATE SET last_reported_at = now();
    RETURN added;
  END
  $$;

-- Every reported activity, rewarded or not (the showroom lists discovered
-- plants from it).
CREATE TABLE public.user_activities (
  id              bigserial PRIMARY KEY,
  user_id         uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  activity_type   text NOT NULL,
  reference_id    text,
  metadata        jsonb,
  mossbits_earned integer NOT NULL DEFAULT 0,
  xp_earned       integer NOT NULL DEFAULT 0,
  created_at      timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX user_activities_user_type_idx ON public.user_activities (user_id, activity_type, created_at);
ALTER TABLE public.user_activities ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_activities_read_own ON public.user_activities FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.user_activities FROM anon, authenticated;

-- Rewards per activity type: Mossbits, experience, rewarded activities per UTC
-- day, and whether one reference (a plant, a garden) is rewarded only once.
INSERT INTO public.app_settings (key, value) VALUES
  ('activity_rewards',
   '{"game_played":      {"mossbits": 5, "xp": 10, "daily_cap": 10, "once_per_reference": false},
     "garden_liked":     {"mossbits": 1, "xp": 2,  "daily_cap": 20, "once_per_reference": true},
     "plant_discovered": {"mossbits": 1, "xp": 3,  "daily_cap": 30, "once_per_reference": true},
     "comment_posted":   {"mossbits": 2, "xp": 5,  "daily_cap": 10, "once_per_reference": true}}');

-- Records one activity of the caller and grants its reward unless a limit
-- holds. One row: awarded, mossbits_earned, xp_earned, cap_reached, reason.
CREATE OR REPLACE FUNCTION public.award_activity(p_activity_type text, p_reference_id text, p_metadata jsonb)
  RETURNS TABLE (awarded boolean, mossbits_earned integer, xp_earned integer, cap_reached boolean, reason text)
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    rule jsonb;
    reward integer;
    xp integer;
    cap integer;
    today_count integer;
    v_metadata jsonb := CASE WHEN jsonb_typeof(p_metadata) = 'object' THEN p_metadata END;
  BEGIN
    IF caller IS NULL THEN
      RETURN QUERY SELECT false, 0, 0, false, 'not_authenticated'::text;
      RETURN;
    END IF;
    SELECT s.value -> p_activity_type INTO rule FROM public.app_settings s WHERE s.key = 'activity_rewards';
    IF rule IS NULL OR jsonb_typeof(rule) <> 'object' THEN
      RETURN QUERY SELECT false, 0, 0, false, 'unknown_activity'::text;
      RETURN;
    END IF;
    -- Serialises the caller's awards so the caps hold under concurrent calls.
    PERFORM 1 FROM public.users u WHERE u.id = caller FOR UPDATE;
    IF NOT FOUND THEN
      RETURN QUERY SELECT false, 0, 0, false, 'user_not_found'::text;
      RETURN;
    END IF;
    reward := greatest(coalesce((rule ->> 'mossbits')::integer, 0), 0);
    xp := greatest(coalesce((rule ->> 'xp')::integer, 0), 0);
    cap := coalesce((rule ->> 'daily_cap')::integer, 0);

    IF coalesce((rule ->> 'once_per_reference')::boolean, false) AND p_reference_id IS NOT NULL
       AND EXISTS (SELECT 1 FROM public.user_activities a
                    WHERE a.user_id = caller AND a.activity_type = p_activity_type
                      AND a.reference_id = p_reference_id) THEN
      RETURN QUERY SELECT false, 0, 0, false, 'already_rewarded'::text;
      RETURN;
    END IF;

    SELECT count(*) INTO today_count FROM public.user_activities a
     WHERE a.user_id = caller AND a.activity_type = p_activity_type AND a.mossbits_earned + a.xp_earned > 0
       AND a.created_at >= date_trunc('day', now() AT TIME ZONE 'UTC') AT TIME ZONE 'UTC';
    IF today_count >= cap THEN
      INSERT INTO public.user_activities (user_id, activity_type, reference_id, metadata)
        VALUES (caller, p_activity_type, p_reference_id, v_metadata);
      RETURN QUERY SELECT false, 0, 0, true, 'daily_cap'::text;
      RETURN;
    END IF;

    INSERT INTO public.user_activities (user_id, activity_type, reference_id, metadata, mossbits_earned, xp_earned)
      VALUES (caller, p_activity_type, p_reference_id, v_metadata, reward, xp);
    UPDATE public.users u SET mossbits = u.mossbits + reward WHERE u.id = caller;
    RETURN QUERY SELECT true, reward, xp, false, 'rewarded'::text;
  END
  $$;
