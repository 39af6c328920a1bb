-- Plant identification by photo: each user's identifications per day, the
-- daily allowance per role, and the quota procedure. The identification
-- function counts the requests; users only read their own counts.

CREATE TABLE public.plantnet_usage (
  user_id  uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  day      date NOT NULL,
  used     integer NOT NULL DEFAULT 0 CHECK (used >= 0),
  PRIMARY KEY (user_id, day)
);
ALTER TABLE public.plantnet_usage ENABLE ROW LEVEL SECURITY;
CREATE POLICY plantnet_usage_read_own ON public.plantnet_usage FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.plantnet_usage FROM anon, authenticated;

-- Identifications a day per users.role; roles not named get "default".
INSERT INTO public.app_settings (key, value) VALUES
  ('plantnet_daily_limits', '{"default": 5, "premium": 30, "business": 100, "admin": 1000}');

-- The caller's allowance today (UTC days): limit, used, remaining, the next
-- reset and the role. The server's own counts are beyond the caller's rights.
CREATE OR REPLACE FUNCTION public.get_plantnet_quota() RETURNS jsonb
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    caller_role text;
    day_limit integer;
    day_used integer;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'not signed in' USING ERRCODE = '42501';
    END IF;
    SELECT role INTO caller_role FROM public.users WHERE id = caller;
    SELECT coalesce((value ->> caller_role)::integer, (value ->> 'default')::integer, 0) INTO day_limit
      FROM public.app_settings WHERE key = 'plantnet_daily_limits';
    SELECT used INTO day_used FROM public.plantnet_usage
     WHERE user_id = caller AND day = (now() AT TIME ZONE 'UTC')::date;
    day_limit := coalesce(day_limit, 0);
    day_used := coalesce(day_used, 0);
    RETURN jsonb_build_object(
      'limit', day_limit,
      'used', day_used,
      'remaining', greatest(day_limit - day_used, 0),
      'reset_at', to_char(((now() AT TIME ZONE 'UTC')::date + 1)::timestamp, 'YYYY-MM-DD"T"HH24:MI:SS"Z"'),
      'role', caller_role);
  END
  $$;
REVOKE ALL ON FUNCTION public.get_plantnet_quota() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.get_plantnet_quota() TO authenticated, service_role;
