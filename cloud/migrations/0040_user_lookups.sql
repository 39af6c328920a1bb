-- Lookups a client may ask before it has (or without) a session: whether a
-- nickname is still free and whether an e-mail address is registered. They
-- answer yes or no only, so no other user's row is ever shown.

-- Compares the nickname as typed (no wildcard: "%" and "_" are plain
-- characters), without regard to letter case.
CREATE OR REPLACE FUNCTION public.is_nickname_available(p_nick text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT NOT EXISTS (SELECT 1 FROM public.users WHERE lower(nickname) = lower(p_nick))
  $$;

CREATE OR REPLACE FUNCTION public.is_email_registered(p_email text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.users WHERE lower(email) = lower(p_email)) $$;
