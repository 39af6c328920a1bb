-- A garden's work log: dated entries of what was done in it. Who may keep a
-- garden (owns_garden, which garden memberships extend) reads and writes its
-- log; an entry is written in the caller's name and edited only by its author.
-- A client's garden list is the consultant's own note and grants no access.

CREATE TABLE public.garden_log (
  id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  garden_id   bigint NOT NULL REFERENCES public.gardens (id) ON DELETE CASCADE,
  user_id     uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  date        date NOT NULL,
  title       text NOT NULL,
  description text,
  created_at  timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX garden_log_garden_idx ON public.garden_log (garden_id, date DESC, created_at DESC);

ALTER TABLE public.garden_log ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_log_select ON public.garden_log FOR SELECT TO authenticated
  USING (public.owns_garden(garden_id));
CREATE POLICY garden_log_insert_own ON public.garden_log FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.owns_garden(garden_id));
CREATE POLICY garden_log_update_author ON public.garden_log FOR UPDATE TO authenticated
  USING (user_id = auth.uid() AND public.owns_garden(garden_id))
  WITH CHECK (user_id = auth.uid() AND public.owns_garden(garden_id));
-- Deletes filter on the entry id only: the author or the garden's owner.
CREATE POLICY garden_log_delete ON public.garden_log FOR DELETE TO authenticated
  USING (user_id = auth.uid() OR EXISTS (SELECT 1 FROM public.gardens g
                                           WHERE g.id = garden_id AND g.user_id = auth.uid()));
