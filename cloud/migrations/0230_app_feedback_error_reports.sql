-- App ratings, and error reports to the support account: the one message
-- shape whose conversation is not the pair's hashed id and that a signed-out
-- installation may send (as its anonymous reporter).

-- Settings of this installation that policies read; only the service role
-- writes them and no client reads them.
CREATE TABLE public.installation_settings (
  key   text PRIMARY KEY,
  value text NOT NULL
);
ALTER TABLE public.installation_settings ENABLE ROW LEVEL SECURITY;
REVOKE ALL ON public.installation_settings FROM anon, authenticated;

CREATE TABLE public.app_feedback (
  id         bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  user_id    uuid REFERENCES public.users (id) ON DELETE SET NULL,
  stars      smallint NOT NULL CHECK (stars BETWEEN 1 AND 5),
  comment    text CHECK (comment IS NULL OR char_length(comment) <= 4000),
  platform   text NOT NULL DEFAULT 'other' CHECK (char_length(platform) <= 40),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX app_feedback_created_idx ON public.app_feedback (created_at DESC);

ALTER TABLE public.app_feedback ENABLE ROW LEVEL SECURITY;
CREATE POLICY app_feedback_insert_own ON public.app_feedback FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid());
CREATE POLICY app_feedback_insert_signed_out ON public.app_feedback FOR INSERT TO anon
  WITH CHECK (user_id IS NULL);
CREATE POLICY app_feedback_read_admin ON public.app_feedback FOR SELECT TO authenticated
  USING (public.is_admin());
CREATE POLICY app_feedback_delete_admin ON public.app_feedback FOR DELETE TO authenticated
  USING (public.is_admin());

-- Server-owned: the time a rating arrived.
CREATE OR REPLACE FUNCTION public.app_feedback_stamp() RETURNS trigger
  LANGUAGE plpgsql AS $$
  BEGIN
    NEW.created_at := now();
    RETURN NEW;
  END
  $$;
CREATE TRIGGER app_feedback_stamp BEFORE INSERT ON public.app_feedback
  FOR EACH ROW EXECUTE FUNCTION public.app_feedback_stamp();

-- True for exactly the error report shape: addressed to the installation's
-- support account, in the plain "<sender>_<support>" conversation, its text
-- starting with the report header that names the sender, nothing attached.
CREATE OR REPLACE FUNCTION public.is_error_report(p_sender uuid, p_receiver uuid, p_conversation text,
                                                  p_content text, p_linked jsonb, p_attachments text)
  RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = public, pg_temp
  AS $$
    SELECT coalesce(
      p_receiver::text = (SELECT value FROM public.installation_settings WHERE key = 'support_user_id')
      AND p_sender <> p_receiver
      AND p_conversation = p_sender::text || '_' || p_receiver::text
      AND left(p_content, char_length('ERROR REPORT' || chr(10) || chr(10) || 'User: ' || p_sender::text || chr(10)))
          = 'ERROR REPORT' || chr(10) || chr(10) || 'User: ' || p_sender::text || chr(10)
      AND char_length(p_content) <= 20000
      AND p_linked IS NULL
      AND p_attachments IS NULL,
      false)
  $$;

CREATE OR REPLACE FUNCTION public.is_anonymous_reporter(p_user uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = public, pg_temp
  AS $$
    SELECT coalesce(p_user::text = (SELECT value FROM public.installation_settings WHERE key = 'anonymous_reporter_id'),
                    false)
  $$;

ALTER TABLE public.messages DROP CONSTRAINT messages_conversation_of_both;
ALTER TABLE public.messages ADD CONSTRAINT messages_conversation_of_both CHECK (
  conversation_id = public.conversation_id_of(sender_id, receiver_id)
  OR conversation_id = sender_id::text || '_' || receiver_id::text);

-- Every other message is sent by the caller in the pair's own conversation.
DROP POLICY messages_insert_as_sender ON public.messages;
CREATE POLICY messages_insert_as_sender ON public.messages FOR INSERT TO authenticated
  WITH CHECK (sender_id = auth.uid()
              AND (conversation_id = public.conversation_id_of(sender_id, receiver_id)
                   OR public.is_error_report(sender_id, receiver_id, conversation_id, content, linked_entities,
                                             attachments)));
CREATE POLICY messages_insert_anonymous_report ON public.messages FOR INSERT TO anon
  WITH CHECK (public.is_anonymous_reporter(sender_id)
              AND read_at IS NULL AND NOT pinned AND NOT is_edited
              AND public.is_error_report(sender_id, receiver_id, conversation_id, content, linked_entities,
                                         attachments));
