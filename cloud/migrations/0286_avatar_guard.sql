-- A user's avatar is a picture the app ships and the user's own use has unlocked, or a
-- bought one. Clients may set only the first kind themselves: one of the four base avatars
-- or the avatar of a usage rank the row has reached ("usage_time" in minutes, ranks by
-- whole hours). A bought picture comes only through purchase_custom_avatar, which charges
-- for it; a direct write of such an address would make the paid avatar free.

CREATE OR REPLACE FUNCTION public.avatar_allowed_for(p_avatar text, p_usage_minutes bigint) RETURNS boolean
  LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp
  AS $$
    SELECT p_avatar IN ('assets/icons/avatar_orchadist.jpg', 'assets/icons/avatar_permaculturist.jpg',
                        'assets/icons/avatar_herbalwitch.jpg', 'assets/icons/avatar_architect.jpg')
        OR EXISTS (
             SELECT 1
               FROM (VALUES ('greenhorn', 1), ('newbie', 2), ('explorer', 3), ('apprentice', 5),
                            ('pathfinder', 8), ('seeker', 10), ('learner', 12), ('skilled', 15),
                            ('adept', 18), ('journeyman', 22), ('proficient', 26), ('expert', 30),
                            ('master', 35), ('veteran', 40), ('mentor', 45), ('legend', 50)) AS rank(name, min_hours)
              WHERE p_avatar = 'assets/avatars/' || rank.name || '.jpg'
                AND coalesce(p_usage_minutes, 0) / 60 >= rank.min_hours)
  $$;

CREATE OR REPLACE FUNCTION public.users_guard_avatar() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated')
       AND NEW.avatar_url IS DISTINCT FROM OLD.avatar_url
       AND NOT public.avatar_allowed_for(NEW.avatar_url, OLD.usage_time) THEN
      RAISE EXCEPTION 'avatar_url takes a shipped avatar the user has unlocked; bought ones only through purchase_custom_avatar'
        USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER users_guard_avatar BEFORE UPDATE ON public.users
  FOR EACH ROW EXECUTE FUNCTION public.users_guard_avatar();

-- The own picture costs what the app shows and opens from the rank EXPLORER (3 hours).
UPDATE public.app_settings SET value = '{"price": 1000, "min_usage_minutes": 180}' WHERE key = 'custom_avatar';
