-- One users row per account, made when the account is made. A user reads and
-- updates their own row; role, balance, report count and referral fields
-- change only through the server's procedures.

CREATE TABLE public.users (
  id                     uuid PRIMARY KEY REFERENCES auth.users (id) ON DELETE CASCADE,
  first_name             text,
  last_name              text,
  email                  text,
  nickname               text,
  role                   text NOT NULL DEFAULT 'free',
  registered_on          timestamptz NOT NULL DEFAULT now(),
  last_login             timestamptz,
  avatar_url             text,
  usage_time             integer NOT NULL DEFAULT 0,
  app_version            text,
  interests              text[],
  report_count           integer NOT NULL DEFAULT 0,
  language_code          text,
  push_opt_in            boolean NOT NULL DEFAULT false,
  onboarding_done        boolean NOT NULL DEFAULT false,
  location_country       text,
  bio                    text,
  referral_code          text NOT NULL UNIQUE,
  referred_by            text,
  played_games           integer NOT NULL DEFAULT 0,
  mossbits               integer NOT NULL DEFAULT 0,
  last_seen              timestamptz,
  device_info            text,
  allow_personal_logging boolean NOT NULL DEFAULT false,
  heard_from             text,
  role_source            text,
  role_expires_at        timestamptz
);

ALTER TABLE public.users ENABLE ROW LEVEL SECURITY;

-- True when the caller's users row has the role "admin". Runs as its owner,
-- so policies on users may call it without recursing into themselves.
CREATE OR REPLACE FUNCTION public.is_admin() RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.users WHERE id = auth.uid() AND role = 'admin') $$;

CREATE POLICY users_select_own ON public.users FOR SELECT TO authenticated
  USING (id = auth.uid() OR public.is_admin());
CREATE POLICY users_update_own ON public.users FOR UPDATE TO authenticated
  USING (id = auth.uid()) WITH CHECK (id = auth.uid());

-- Clients write the whole row back (the stored values included), so an equal
-- value passes; a changed one is refused. The server's own role and
-- service_role (procedures, the admin key) may change them.
CREATE OR REPLACE FUNCTION public.users_guard_server_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated') AND (
         NEW.role IS DISTINCT FROM OLD.role
      OR NEW.role_source IS DISTINCT FROM OLD.role_source
      -- The app writes times back with milliseconds only.
      OR date_trunc('milliseconds', NEW.role_expires_at) IS DISTINCT FROM date_trunc('milliseconds', OLD.role_expires_at)
      OR NEW.mossbits IS DISTINCT FROM OLD.mossbits
      OR NEW.report_count IS DISTINCT FROM OLD.report_count
      OR NEW.referral_code IS DISTINCT FROM OLD.referral_code
      OR NEW.referred_by IS DISTINCT FROM OLD.referred_by) THEN
      RAISE EXCEPTION 'role, mossbits, report_count and referral fields change only through the server'
        USING ERRCODE = '42501';
    END IF;
    IF current_user IN ('anon', 'authenticated') THEN
      NEW.role_expires_at := OLD.role_expires_at;
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER users_guard_server_columns BEFORE UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.users_guard_server_columns();

-- Eight characters without the look-alikes 0/O and 1/I.
CREATE OR REPLACE FUNCTION public.generate_referral_code() RETURNS text
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
    code text;
  BEGIN
    LOOP
      SELECT string_agg(substr(alphabet, 1 + get_byte(b, i) % length(alphabet), 1), '' ORDER BY i)
        INTO code
        FROM (SELECT gen_random_bytes(8) AS b) r, generate_series(0, 7) i;
      EXIT WHEN NOT EXISTS (SELECT 1 FROM public.users WHERE referral_code = code);
    END LOOP;
    RETURN code;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.generate_referral_code() FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION auth.create_user_row() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    INSERT INTO public.users (id, email, role, registered_on, referral_code)
      VALUES (NEW.id, NEW.email, 'free', NEW.created_at, public.generate_referral_code());
    RETURN NEW;
  END
  $$;
CREATE TRIGGER on_auth_user_created AFTER INSERT ON auth.users
  FOR EACH ROW EXECUTE FUNCTION auth.create_user_row();
