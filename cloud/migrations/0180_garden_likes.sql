-- Likes of public gardens: one row per user and garden. A user likes only
-- gardens that other users have made public, reads and removes only their
-- own likes, and the server keeps gardens.likes_count in step with the rows.

CREATE TABLE public.garden_likes (
  user_id    uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  garden_id  bigint NOT NULL REFERENCES public.gardens (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  -- A second like of the same pair is refused with "23505", which the app
  -- takes as "already liked".
  PRIMARY KEY (user_id, garden_id)
);
CREATE INDEX garden_likes_garden_idx ON public.garden_likes (garden_id);

-- Runs as its owner: the like must be possible to check for a garden whose
-- row the caller's policies would not show.
CREATE OR REPLACE FUNCTION public.can_like_garden(garden bigint) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g
                        WHERE g.id = garden AND g.public_visibility <> 'private'
                          AND g.user_id IS DISTINCT FROM auth.uid()) $$;
GRANT EXECUTE ON FUNCTION public.can_like_garden(bigint) TO authenticated, service_role;

ALTER TABLE public.garden_likes ENABLE ROW LEVEL SECURITY;
CREATE POLICY garden_likes_select_own ON public.garden_likes FOR SELECT TO authenticated
  USING (user_id = auth.uid());
CREATE POLICY garden_likes_insert_own ON public.garden_likes FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid() AND public.can_like_garden(garden_id));
CREATE POLICY garden_likes_delete_own ON public.garden_likes FOR DELETE TO authenticated
  USING (user_id = auth.uid());

-- A like is never moved to another user or garden: it is removed and made anew.
REVOKE UPDATE ON public.garden_likes FROM anon, authenticated;

-- The counter changes as its owner, so the guard of gardens' server columns
-- lets it pass; it never drops below zero.
CREATE OR REPLACE FUNCTION public.garden_likes_keep_count() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF TG_OP = 'INSERT' THEN
      UPDATE public.gardens SET likes_count = likes_count + 1 WHERE id = NEW.garden_id;
    ELSE
      UPDATE public.gardens SET likes_count = greatest(likes_count - 1, 0) WHERE id = OLD.garden_id;
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.garden_likes_keep_count() FROM PUBLIC, anon, authenticated;
CREATE TRIGGER garden_likes_keep_count AFTER INSERT OR DELETE ON public.garden_likes
  FOR EACH ROW EXECUTE FUNCTION public.garden_likes_keep_count();
