-- A garden's vision is kept by everyone who plans the garden: its own user and
-- its members of role "owner" or "advisor" (viewers only read it). A save names
-- the user who made it. And the support account's answer to a vision a user
-- sent it: one message with a button to the installation's booking page,
-- whose address only the server decides.

CREATE OR REPLACE FUNCTION public.can_plan_garden(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT public.owns_garden(garden)
            OR EXISTS (SELECT 1 FROM public.garden_members m
                        WHERE m.garden_id = garden AND m.user_id = auth.uid()
                          AND m.role IN ('owner', 'advisor')) $$;
REVOKE EXECUTE ON FUNCTION public.can_plan_garden(bigint) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.can_plan_garden(bigint) TO authenticated, service_role;

DROP POLICY garden_vision_insert ON public.garden_vision;
CREATE POLICY garden_vision_insert ON public.garden_vision FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.can_plan_garden(garden_id));
DROP POLICY garden_vision_update ON public.garden_vision;
CREATE POLICY garden_vision_update ON public.garden_vision FOR UPDATE TO authenticated
  USING (public.can_plan_garden(garden_id))
  WITH CHECK (user_id = auth.uid() AND public.can_plan_garden(garden_id));

-- The reply goes from the support account to the caller in their pair's
-- conversation; text and label are cut to what a message and a button hold.
-- Without a booking page in the settings the reply carries no button.
CREATE OR REPLACE FUNCTION public.send_vision_auto_reply(p_content text, p_button_label text, p_url text DEFAULT NULL)
  RETURNS uuid
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER
  SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    support uuid;
    booking text;
    reply uuid;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'only a signed-in user is answered' USING ERRCODE = '42501';
    END IF;
    SELECT value::uuid INTO support FROM public.installation_settings WHERE key = 'support_user_id';
    IF support IS NULL THEN
      RAISE EXCEPTION 'this installation has no support account' USING ERRCODE = 'P0002';
    END IF;
    SELECT nullif(value, '') INTO booking FROM public.installation_settings WHERE key = 'vision_booking_url';
    INSERT INTO public.messages (conversation_id, sender_id, receiver_id, content, linked_entities)
      VALUES (public.conversation_id_of(support, caller), support, caller, left(coalesce(p_content, ''), 2000),
              CASE WHEN booking IS NOT NULL THEN
                jsonb_build_object('type', 'external_url', 'url', booking,
                                   'label', left(coalesce(p_button_label, ''), 80)) END)
      RETURNING id INTO reply;
    RETURN reply;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.send_vision_auto_reply(text, text, text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.send_vision_auto_reply(text, text, text) TO authenticated, service_role;
