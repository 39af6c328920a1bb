-- Sharing a garden by invite code: the owner creates an invite for a role,
-- another user looks the code up and accepts it once, which makes them a
-- member of the garden in that role. The gardens table comes later in the
-- migration order, so nothing here names it before it runs: garden ids carry
-- no foreign key and the functions that read gardens are PL/pgSQL, resolved
-- when called. An invite or membership of a deleted garden leads nowhere
-- (garden ids are never reused, and accepting checks that the garden exists).

CREATE TABLE public.garden_members (
  garden_id  bigint NOT NULL,
  user_id    uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  role       text NOT NULL CHECK (role IN ('owner', 'advisor', 'viewer')),
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (garden_id, user_id)
);
CREATE INDEX garden_members_user_idx ON public.garden_members (user_id);

-- Letters and digits that cannot be mistaken for one another.
CREATE OR REPLACE FUNCTION public.generate_invite_code() RETURNS text
  LANGUAGE plpgsql VOLATILE
  AS $$
  DECLARE
    alphabet constant text := 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
    code text := '';
  BEGIN
    FOR i IN 1..8 LOOP
      code := code || substr(alphabet, 1 + floor(random() * length(alphabet))::integer, 1);
    END LOOP;
    RETURN code;
  END
  $$;

CREATE TABLE public.garden_invites (
  id          bigserial PRIMARY KEY,
  garden_id   bigint NOT NULL,
  invited_by  uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  role        text NOT NULL CHECK (role IN ('owner', 'advisor', 'viewer')),
  invite_code text NOT NULL UNIQUE DEFAULT public.generate_invite_code(),
  created_at  timestamptz NOT NULL DEFAULT now(),
  expires_at  timestamptz NOT NULL DEFAULT now() + interval '7 days',
  accepted_at timestamptz,
  accepted_by uuid REFERENCES public.users (id) ON DELETE SET NULL
);
CREATE INDEX garden_invites_garden_idx ON public.garden_invites (garden_id);

-- The code and the acceptance are the server's: a client's insert gets a
-- fresh code and starts unaccepted.
CREATE OR REPLACE FUNCTION public.garden_invites_guard_insert() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated') THEN
      NEW.invite_code := public.generate_invite_code();
      NEW.created_at := now();
      NEW.accepted_at := NULL;
      NEW.accepted_by := NULL;
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER garden_invites_guard_insert BEFORE INSERT ON public.garden_invites
  FOR EACH ROW EXECUTE FUNCTION public.garden_invites_guard_insert();

-- Only the garden's own user shares it.
CREATE OR REPLACE FUNCTION public.is_garden_owner(garden bigint) RETURNS boolean
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    RETURN EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = garden AND g.user_id = auth.uid());
  END
  $$;
GRANT EXECUTE ON FUNCTION public.is_garden_owner(bigint) TO authenticated, service_role;

ALTER TABLE public.garden_members ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_members_read ON public.garden_members FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR public.is_garden_owner(garden_id));
-- The owner may take a membership back; memberships are made only by accepting an invite.
CREATE POLICY garden_members_delete_owner ON public.garden_members FOR DELETE TO authenticated
  USING (public.is_garden_owner(garden_id));
REVOKE INSERT, UPDATE ON public.garden_members FROM anon, authenticated;

ALTER TABLE public.garden_invites ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_invites_read_own ON public.garden_invites FOR SELECT TO authenticated
  USING (invited_by = auth.uid());
CREATE POLICY garden_invites_insert_owner ON public.garden_invites FOR INSERT TO authenticated
  WITH CHECK (invited_by = auth.uid() AND public.is_garden_owner(garden_id));
CREATE POLICY garden_invites_delete_own ON public.garden_invites FOR DELETE TO authenticated
  USING (invited_by = auth.uid());
REVOKE UPDATE ON public.garden_invites FROM anon, authenticated;

-- What the redeem page shows of an invite; empty for an unknown code.
CREATE OR REPLACE FUNCTION public.find_invite_by_code(p_code text)
  RETURNS TABLE (id bigint, garden_id bigint, garden_name text, inviter_name text, role text,
                 expires_at timestamptz, accepted_at timestamptz)
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    RETURN QUERY
      SELECT i.id, i.garden_id, g.name, coalesce(u.nickname, ''), i.role, i.expires_at, i.accepted_at
        FROM public.garden_invites i
        JOIN public.gardens g ON g.id = i.garden_id
        LEFT JOIN public.users u ON u.id = i.invited_by
       WHERE auth.uid() IS NOT NULL AND i.invite_code = p_code;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.find_invite_by_code(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.find_invite_by_code(text) TO authenticated, service_role;

-- Accepts an invite once, for the caller. The invite row is locked, so two
-- users accepting one code at once cannot both get in.
CREATE OR REPLACE FUNCTION public.accept_garden_invite(p_code text)
  RETURNS TABLE (garden_id bigint, role text)
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  #variable_conflict use_column
  DECLARE
    caller uuid := auth.uid();
    invite public.garden_invites%ROWTYPE;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'Not signed in' USING ERRCODE = '42501';
    END IF;
    SELECT * INTO invite FROM public.garden_invites i WHERE i.invite_code = p_code FOR UPDATE;
    IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM public.gardens g WHERE g.id = invite.garden_id) THEN
      RAISE EXCEPTION 'Invite not found' USING ERRCODE = 'P0002';
    END IF;
    IF invite.invited_by = caller THEN
      RAISE EXCEPTION 'You cannot accept your own invite' USING ERRCODE = 'P0001';
    END IF;
    IF invite.accepted_at IS NOT NULL THEN
      RAISE EXCEPTION 'Invite already used' USING ERRCODE = 'P0001';
    END IF;
    IF invite.expires_at < now() THEN
      RAISE EXCEPTION 'Invite expired' USING ERRCODE = 'P0001';
    END IF;
    UPDATE public.garden_invites i SET accepted_at = now(), accepted_by = caller WHERE i.id = invite.id;
    INSERT INTO public.garden_members AS m (garden_id, user_id, role)
      VALUES (invite.garden_id, caller, invite.role)
      ON CONFLICT (garden_id, user_id) DO UPDATE SET role = EXCLUDED.role;
    RETURN QUERY SELECT invite.garden_id, invite.role;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.accept_garden_invite(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.accept_garden_invite(text) TO authenticated, service_role;
