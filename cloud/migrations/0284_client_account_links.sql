-- A client of the book linked to the client's own app account: the account is
-- found by its e-mail address, and the consultant reads the public profile of
-- the user linked to one of their own clients. The users table itself stays
-- readable only as one's own row.

-- A consultant links a client to the client's own account by its e-mail
-- address: the trimmed text matched exactly against the account's address,
-- ignoring case (no pattern, so "%" matches only "%"); at most one user, named
-- by their public profile, never by the address itself.
CREATE OR REPLACE FUNCTION public.find_user_by_email(p_email text)
  RETURNS TABLE (id uuid, first_name text, last_name text, nickname text, avatar_url text)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF auth.uid() IS NULL THEN
      RAISE EXCEPTION 'only a signed-in user may look for an account' USING ERRCODE = '42501';
    END IF;
    RETURN QUERY
      SELECT p.id, p.first_name, p.last_name, p.nickname, p.avatar_url
        FROM auth.users a
        JOIN public.users p ON p.id = a.id
       WHERE a.email = lower(btrim(coalesce(p_email, '')))
       LIMIT 1;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.find_user_by_email(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.find_user_by_email(text) TO authenticated, service_role;

-- The profile of the user linked to the caller's client; nothing for another
-- consultant's client or a client without link.
CREATE OR REPLACE FUNCTION public.linked_client_user(p_client_id uuid)
  RETURNS TABLE (id uuid, first_name text, last_name text, nickname text, avatar_url text)
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT p.id, p.first_name, p.last_name, p.nickname, p.avatar_url
      FROM public.clients c
      JOIN public.users p ON p.id = c.linked_user_id
     WHERE c.id = p_client_id AND c.user_id = auth.uid()
  $$;
REVOKE EXECUTE ON FUNCTION public.linked_client_user(uuid) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.linked_client_user(uuid) TO authenticated, service_role;
