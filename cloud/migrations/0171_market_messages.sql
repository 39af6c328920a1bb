-- The market board (offers, requests, events) and direct messages. Every
-- signed-in user reads the market; authors change their own entries. A
-- message is sent in the caller's name into the conversation of its two
-- users, whose id is the name-based UUID (version 5) of the two sorted ids;
-- only the two users read it. The conversation overview gives each caller one
-- row per conversation, seen from the caller's side.

CREATE TABLE public.market_entries (
  id              uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id         uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  created_at      timestamptz NOT NULL DEFAULT now(),
  is_offer        boolean NOT NULL DEFAULT true,
  title           text NOT NULL,
  description     text NOT NULL DEFAULT '',
  postal_code     text NOT NULL DEFAULT '',
  country_code    text NOT NULL DEFAULT '',
  latitude        double precision,
  longitude       double precision,
  category        text NOT NULL DEFAULT '',
  available_until timestamptz,
  image_urls      text[] NOT NULL DEFAULT '{}'
);
CREATE INDEX market_entries_created_idx ON public.market_entries (created_at DESC);

ALTER TABLE public.market_entries ENABLE ROW LEVEL SECURITY;
CREATE POLICY market_entries_read ON public.market_entries FOR SELECT TO authenticated USING (true);
CREATE POLICY market_entries_insert_own ON public.market_entries FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid());
CREATE POLICY market_entries_update_own ON public.market_entries FOR UPDATE TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY market_entries_delete_own ON public.market_entries FOR DELETE TO authenticated
  USING (user_id = auth.uid());

-- The conversation id of two users: the two ids as text, sorted by code
-- point, joined by "_", hashed as a version 5 UUID in the nil namespace.
CREATE OR REPLACE FUNCTION public.conversation_id_of(a uuid, b uuid) RETURNS text
  LANGUAGE plpgsql IMMUTABLE STRICT SET search_path = public, pg_temp
  AS $$
  DECLARE
    first text := least(a::text COLLATE "C", b::text COLLATE "C");
    second text := greatest(a::text COLLATE "C", b::text COLLATE "C");
    hash bytea;
  BEGIN
    hash := substring(digest(decode(repeat('00', 16), 'hex') || convert_to(first || '_' || second, 'UTF8'), 'sha1')
                      FROM 1 FOR 16);
    hash := set_byte(hash, 6, (get_byte(hash, 6) & 15) | 80);
    hash := set_byte(hash, 8, (get_byte(hash, 8) & 63) | 128);
    RETURN encode(hash, 'hex')::uuid::text;
  END
  $$;

CREATE TABLE public.messages (
  id              uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  conversation_id text NOT NULL,
  sender_id       uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  receiver_id     uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  content         text NOT NULL,
  created_at      timestamptz NOT NULL DEFAULT now(),
  read_at         timestamptz,
  linked_entities jsonb,
  attachments     text,
  pinned          boolean NOT NULL DEFAULT false,
  is_edited       boolean NOT NULL DEFAULT false,
  CONSTRAINT messages_conversation_of_both CHECK (conversation_id = public.conversation_id_of(sender_id, receiver_id))
);
CREATE INDEX messages_conversation_idx ON public.messages (conversation_id, created_at DESC);
CREATE INDEX messages_receiver_idx ON public.messages (receiver_id) WHERE read_at IS NULL;
CREATE INDEX messages_sender_idx ON public.messages (sender_id);

ALTER TABLE public.messages ENABLE ROW LEVEL SECURITY;
CREATE POLICY messages_read_own ON public.messages FOR SELECT TO authenticated
  USING (sender_id = auth.uid() OR receiver_id = auth.uid());
CREATE POLICY messages_insert_as_sender ON public.messages FOR INSERT TO authenticated
  WITH CHECK (sender_id = auth.uid());
CREATE POLICY messages_update_participant ON public.messages FOR UPDATE TO authenticated
  USING (sender_id = auth.uid() OR receiver_id = auth.uid())
  WITH CHECK (sender_id = auth.uid() OR receiver_id = auth.uid());
CREATE POLICY messages_delete_sender ON public.messages FOR DELETE TO authenticated
  USING (sender_id = auth.uid());

-- Who may change what: the sender the text, the receiver the read time,
-- either the pin; nobody the users, the conversation or the sending time.
CREATE OR REPLACE FUNCTION public.messages_guard_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') THEN
      RETURN NEW;
    END IF;
    IF NEW.sender_id IS DISTINCT FROM OLD.sender_id OR NEW.receiver_id IS DISTINCT FROM OLD.receiver_id
       OR NEW.conversation_id IS DISTINCT FROM OLD.conversation_id OR NEW.created_at IS DISTINCT FROM OLD.created_at
       OR (OLD.sender_id <> auth.uid() AND (NEW.content IS DISTINCT FROM OLD.content
                                            OR NEW.is_edited IS DISTINCT FROM OLD.is_edited
                                            OR NEW.linked_entities IS DISTINCT FROM OLD.linked_entities
                                            OR NEW.attachments IS DISTINCT FROM OLD.attachments))
       OR (OLD.receiver_id <> auth.uid() AND NEW.read_at IS DISTINCT FROM OLD.read_at) THEN
      RAISE EXCEPTION 'this change of a message is not the caller''s to make' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER messages_guard_columns BEFORE UPDATE ON public.messages
  FOR EACH ROW EXECUTE FUNCTION public.messages_guard_columns();

-- One row per conversation of the caller: its last message, the caller's
-- unread count, whether the other user read the caller's last message, and
-- the other user's public name, avatar and last-seen time.
CREATE VIEW public.conversation_overview AS
  WITH mine AS (
    SELECT m.* FROM public.messages m
     WHERE auth.uid() IS NOT NULL AND (m.sender_id = auth.uid() OR m.receiver_id = auth.uid())
  ), latest AS (
    SELECT DISTINCT ON (conversation_id) * FROM mine ORDER BY conversation_id, created_at DESC, id DESC
  )
  SELECT l.sender_id,
         l.receiver_id,
         l.conversation_id,
         other.id AS other_user_id,
         other.nickname AS other_user_name,
         other.avatar_url AS other_user_avatar,
         l.content AS last_message,
         l.created_at AS last_message_time,
         (SELECT count(*)::integer FROM mine u
           WHERE u.conversation_id = l.conversation_id AND u.receiver_id = auth.uid() AND u.read_at IS NULL)
           AS unread_count,
         (l.read_at IS NOT NULL) AS last_message_read_by_other,
         other.last_seen AS other_user_last_seen
    FROM latest l
    JOIN public.users other
      ON other.id = CASE WHEN l.sender_id = auth.uid() THEN l.receiver_id ELSE l.sender_id END;
REVOKE ALL ON public.conversation_overview FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.conversation_overview TO authenticated, service_role;
