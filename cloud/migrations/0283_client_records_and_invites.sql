-- A consultant's records and garden sharing. Booked hours are above zero. A
-- garden's work log is read by everyone the garden is shared with and written
-- by those who plan it (its own user and members of role "owner" or
-- "advisor"); a client's garden list is the consultant's own note and grants
-- nothing. Invite codes come from a cryptographic source, and looking codes up
-- is limited per caller, so codes cannot be guessed by trying. Rows booked
-- before the hours check are left as they are (NOT VALID); new ones are checked.

ALTER TABLE public.client_time_entries
  ADD CONSTRAINT client_time_entries_hours_positive CHECK (hours > 0) NOT VALID;

-- True for the garden's own user and every member, whatever their role.
CREATE OR REPLACE FUNCTION public.is_garden_member_or_owner(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT public.owns_garden(garden)
            OR EXISTS (SELECT 1 FROM public.garden_members m
                        WHERE m.garden_id = garden AND m.user_id = auth.uid()) $$;
REVOKE EXECUTE ON FUNCTION public.is_garden_member_or_owner(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.is_garden_member_or_owner(bigint) TO authenticated, service_role;

DROP POLICY garden_log_select ON public.garden_log;
CREATE POLICY garden_log_select ON public.garden_log FOR SELECT TO authenticated
  USING (public.is_garden_member_or_owner(garden_id));
DROP POLICY garden_log_insert_own ON public.garden_log;
CREATE POLICY garden_log_insert_own ON public.garden_log FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.can_plan_garden(garden_id));
DROP POLICY garden_log_update_author ON public.garden_log;
CREATE POLICY garden_log_update_author ON public.garden_log FOR UPDATE TO authenticated
  USING (user_id = auth.uid() AND public.can_plan_garden(garden_id))
  WITH CHECK (user_id = auth.uid() AND public.can_plan_garden(garden_id));
-- The garden's own user clears any entry; a member only their own while they
-- still plan the garden.
DROP POLICY garden_log_delete ON public.garden_log;
CREATE POLICY garden_log_delete ON public.garden_log FOR DELETE TO authenticated
  USING (public.owns_garden(garden_id) OR (user_id = auth.uid() AND public.can_plan_garden(garden_id)));

-- Ten letters and digits that cannot be mistaken for one another, each from
-- one random byte: 256 is a multiple of the alphabet's 32, so every sign is
-- equally likely.
CREATE OR REPLACE FUNCTION public.generate_invite_code() RETURNS text
  LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp
  AS $$
  DECLARE
    alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
    code text;
  BEGIN
    LOOP
      SELECT string_agg(substr(alphabet, 1 + get_byte(b, i) % length(alphabet), 1), '' ORDER BY i)
        INTO code
        FROM (SELECT gen_random_bytes(10) AS b) r, generate_series(0, 9) i;
      EXIT WHEN NOT EXISTS (SELECT 1 FROM public.garden_invites WHERE invite_code = code);
    END LOOP;
    RETURN code;
  END
  $$;

-- One row per look-up of an invite code, kept for a minute; only the look-up
-- procedure reads and writes it.
CREATE TABLE public.invite_code_lookups (
  id        bigserial PRIMARY KEY,
  user_id   uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  looked_at timestamptz NOT NULL DEFAULT clock_timestamp()
);
CREATE INDEX invite_code_lookups_user_idx ON public.invite_code_lookups (user_id, looked_at);
ALTER TABLE public.invite_code_lookups ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.invite_code_lookups FROM anon, authenticated;

-- What the redeem page shows of an invite; empty for an unknown code. An
-- inviter without a nickname is named by none. More than 30 look-ups by one
-- caller within a minute are refused.
CREATE OR REPLACE FUNCTION public.find_invite_by_code(p_code text)
  RETURNS TABLE (id bigint, garden_id bigint, garden_name text, inviter_name text, role text,
                 expires_at timestamptz, accepted_at timestamptz)
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
  BEGIN
    IF caller IS NULL THEN
      RETURN;
    END IF;
    -- Look-ups of one caller queue here, so parallel calls cannot pass the count together.
    PERFORM pg_advisory_xact_lock(hashtextextended('invite_code_lookups:' || caller::text, 0));
    DELETE FROM public.invite_code_lookups l
     WHERE l.user_id = caller AND l.looked_at < clock_timestamp() - interval '1 minute';
    IF (SELECT count(*) FROM public.invite_code_lookups l WHERE l.user_id = caller) >= 30 THEN
      RAISE EXCEPTION 'Too many invite look-ups, try again in a minute' USING ERRCODE = '54000';
    END IF;
    INSERT INTO public.invite_code_lookups (user_id) VALUES (caller);
    RETURN QUERY
      SELECT i.id, i.garden_id, g.name, nullif(u.nickname, ''), i.role, i.expires_at, i.accepted_at
        FROM public.garden_invites i
        JOIN public.gardens g ON g.id = i.garden_id
        LEFT JOIN public.users u ON u.id = i.invited_by
       WHERE i.invite_code = p_code;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.find_invite_by_code(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.find_invite_by_code(text) TO authenticated, service_role;
