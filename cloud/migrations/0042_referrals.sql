-- Referrals: remote settings (milestone rules), the events of a referral and
-- the milestones a referrer claimed. Clients only read them; the procedure
-- apply_referral_on_signup records events and moves Mossbits.

CREATE TABLE public.app_settings (
  key   text PRIMARY KEY,
  value jsonb NOT NULL
);
ALTER TABLE public.app_settings ENABLE ROW LEVEL SECURITY;
CREATE POLICY app_settings_read ON public.app_settings FOR SELECT TO anon, authenticated USING (true);
REVOKE INSERT, UPDATE, DELETE ON public.app_settings FROM anon, authenticated;

INSERT INTO public.app_settings (key, value) VALUES
  ('referral_milestones_count',
   '[{"key": "signup_3", "threshold": 3, "reward": 150}, {"key": "signup_10", "threshold": 10, "reward": 600}]'),
  ('referral_milestones_tier_first', '{"starter": 100, "premium": 250, "business": 500}'),
  ('referral_milestones_purchases', '[{"key": "purchases_5", "threshold": 5, "reward": 400}]'),
  ('referral_signup_rewards', '{"referrer": 100, "referred": 50}');

CREATE TABLE public.referral_events (
  id                        bigserial PRIMARY KEY,
  referrer_id               uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  referred_user_id          uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  event_type                text NOT NULL CHECK (event_type IN ('signup', 'tier_purchase')),
  tier                      text CHECK (tier IN ('starter', 'premium', 'business')),
  mossbits_awarded_referrer integer NOT NULL DEFAULT 0,
  mossbits_awarded_referred integer NOT NULL DEFAULT 0,
  created_at                timestamptz NOT NULL DEFAULT now()
);
-- A user is referred at most once.
CREATE UNIQUE INDEX referral_events_one_signup ON public.referral_events (referred_user_id)
  WHERE event_type = 'signup';
ALTER TABLE public.referral_events ENABLE ROW LEVEL SECURITY;
CREATE POLICY referral_events_read_own ON public.referral_events FOR SELECT TO authenticated
  USING (referrer_id = auth.uid() OR referred_user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.referral_events FROM anon, authenticated;

CREATE TABLE public.referral_milestones_claimed (
  user_id          uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  milestone_key    text NOT NULL,
  mossbits_awarded integer NOT NULL,
  claimed_at       timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, milestone_key)
);
ALTER TABLE public.referral_milestones_claimed ENABLE ROW LEVEL SECURITY;
CREATE POLICY referral_milestones_claimed_read_own ON public.referral_milestones_claimed FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.referral_milestones_claimed FROM anon, authenticated;

-- Awards every sign-up-count milestone the referrer has reached and not yet claimed.
CREATE OR REPLACE FUNCTION public.award_referral_count_milestones(p_referrer uuid) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    signups integer;
    rule jsonb;
  BEGIN
    SELECT count(*) INTO signups FROM public.referral_events
     WHERE referrer_id = p_referrer AND event_type = 'signup';
    FOR rule IN SELECT jsonb_array_elements(coalesce(
                  (SELECT value FROM public.app_settings WHERE key = 'referral_milestones_count'), '[]'))
    LOOP
      IF signups >= (rule ->> 'threshold')::integer THEN
        WITH claimed AS (
          INSERT INTO public.referral_milestones_claimed (user_id, milestone_key, mossbits_awarded)
            VALUES (p_referrer, rule ->> 'key', (rule ->> 'reward')::integer)
            ON CONFLICT DO NOTHING RETURNING mossbits_awarded)
        UPDATE public.users SET mossbits = mossbits + claimed.mossbits_awarded
          FROM claimed WHERE id = p_referrer;
      END IF;
    END LOOP;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.award_referral_count_milestones(uuid) FROM PUBLIC, anon, authenticated;

-- The caller (from the token) signs up with another user's code: both are
-- credited once. Refusals answer {success: false, error}.
CREATE OR REPLACE FUNCTION public.apply_referral_on_signup(p_code text) RETURNS jsonb
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    own public.users%ROWTYPE;
    referrer public.users%ROWTYPE;
    rewards jsonb;
    for_referrer integer;
    for_referred integer;
  BEGIN
    IF caller IS NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'not_authenticated');
    END IF;
    -- The row lock makes a second, concurrent application wait and then see the first.
    SELECT * INTO own FROM public.users WHERE id = caller FOR UPDATE;
    IF NOT FOUND THEN
      RETURN jsonb_build_object('success', false, 'error', 'user_not_found');
    END IF;
    IF own.referred_by IS NOT NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'already_referred');
    END IF;
    SELECT * INTO referrer FROM public.users WHERE upper(referral_code) = upper(btrim(p_code));
    IF NOT FOUND THEN
      RETURN jsonb_build_object('success', false, 'error', 'invalid_code');
    END IF;
    IF referrer.id = caller THEN
      RETURN jsonb_build_object('success', false, 'error', 'own_code');
    END IF;

    SELECT value INTO rewards FROM public.app_settings WHERE key = 'referral_signup_rewards';
    for_referrer := coalesce((rewards ->> 'referrer')::integer, 100);
    for_referred := coalesce((rewards ->> 'referred')::integer, 50);

    UPDATE public.users SET referred_by = referrer.referral_code, mossbits = mossbits + for_referred
     WHERE id = caller;
    UPDATE public.users SET mossbits = mossbits + for_referrer WHERE id = referrer.id;
    INSERT INTO public.referral_events (referrer_id, referred_user_id, event_type,
                                        mossbits_awarded_referrer, mossbits_awarded_referred)
      VALUES (referrer.id, caller, 'signup', for_referrer, for_referred);
    PERFORM public.award_referral_count_milestones(referrer.id);
    RETURN jsonb_build_object('success', true, 'welcome_mossbits', for_referred);
  END
  $$;

-- The nickname of the user whose referral code is p_code (case-insensitive),
-- so a referred user learns who invited them without reading that user's row.
CREATE OR REPLACE FUNCTION public.referrer_nickname(p_code text) RETURNS text
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT nickname FROM public.users WHERE upper(referral_code) = upper(btrim(p_code)) $$;
