-- Blocks between users and reports of content. A user sees and changes only
-- the blocks they made; a report is filed in the reporter's own name, once per
-- piece of content, and raises the reported user's counter on the server.

CREATE TABLE public.user_blocks (
  blocker_id  uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  blocked_id  uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  is_spam     boolean NOT NULL DEFAULT false,
  is_reported boolean NOT NULL DEFAULT false,
  created_at  timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (blocker_id, blocked_id),
  CHECK (blocker_id <> blocked_id)
);
ALTER TABLE public.user_blocks ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_blocks_select_own ON public.user_blocks FOR SELECT TO authenticated
  USING (blocker_id = auth.uid());
CREATE POLICY user_blocks_insert_own ON public.user_blocks FOR INSERT TO authenticated
  WITH CHECK (blocker_id = auth.uid());
CREATE POLICY user_blocks_update_own ON public.user_blocks FOR UPDATE TO authenticated
  USING (blocker_id = auth.uid()) WITH CHECK (blocker_id = auth.uid());
CREATE POLICY user_blocks_delete_own ON public.user_blocks FOR DELETE TO authenticated
  USING (blocker_id = auth.uid());

CREATE TABLE public.usercontent_reports (
  id                 bigserial PRIMARY KEY,
  user_id            uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  target_user_id     uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  content_type       text NOT NULL CHECK (content_type IN ('comment', 'review', 'market_entry', 'market_entry_user',
                                                           'message', 'conversation', 'player_profile', 'user')),
  content_id         text NOT NULL,
  reason             text NOT NULL CHECK (length(reason) <= 500),
  created_at         timestamptz NOT NULL DEFAULT now(),
  report_status      text NOT NULL DEFAULT 'pending'
                       CHECK (report_status IN ('pending', 'reviewed', 'resolved', 'dismissed')),
  additional_details text CHECK (length(additional_details) <= 1000),
  UNIQUE (user_id, content_type, content_id)
);
ALTER TABLE public.usercontent_reports ENABLE ROW LEVEL SECURITY;
CREATE POLICY usercontent_reports_insert_own ON public.usercontent_reports FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND target_user_id <> auth.uid() AND report_status = 'pending');
CREATE POLICY usercontent_reports_select_own ON public.usercontent_reports FOR SELECT TO authenticated
  USING (user_id = auth.uid() OR public.is_admin());
CREATE POLICY usercontent_reports_update_admin ON public.usercontent_reports FOR UPDATE TO authenticated
  USING (public.is_admin()) WITH CHECK (public.is_admin());

-- One statement, so reports filed at the same moment each count once.
CREATE OR REPLACE FUNCTION public.usercontent_reports_raise_count() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    UPDATE public.users SET report_count = report_count + 1 WHERE id = NEW.target_user_id;
    RETURN NEW;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.usercontent_reports_raise_count() FROM PUBLIC, anon, authenticated;
CREATE TRIGGER usercontent_reports_raise_count AFTER INSERT ON public.usercontent_reports
  FOR EACH ROW EXECUTE FUNCTION public.usercontent_reports_raise_count();
