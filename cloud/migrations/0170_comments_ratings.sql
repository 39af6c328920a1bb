-- Comments on plants, their likes, users' plant ratings and reviews (a comment
-- linked to its author's rating). Every signed-in user reads them; authors
-- write their own rows, administrators may moderate comments. A review is
-- written by one procedure, so a failing step leaves nothing half-written, and
-- the plant's average ratings follow the ratings on the server.

CREATE TABLE public.plant_ratings (
  rating_id        bigserial PRIMARY KEY,
  user_id          uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  -- The catalogue keeps its plants in another area; the id is checked there.
  plant_id         bigint NOT NULL,
  edibility_rating numeric CHECK (edibility_rating BETWEEN 1 AND 9),
  medicinal_rating numeric CHECK (medicinal_rating BETWEEN 1 AND 9),
  other_use_rating numeric CHECK (other_use_rating BETWEEN 1 AND 9),
  -- No foreign key: comments already point at their rating, and a second
  -- relation would make the comments' embedding of ratings ambiguous.
  comment_id       bigint,
  created_at       timestamptz NOT NULL DEFAULT now(),
  updated_at       timestamptz NOT NULL DEFAULT now(),
  UNIQUE (user_id, plant_id)
);
CREATE INDEX plant_ratings_plant_idx ON public.plant_ratings (plant_id);

CREATE TABLE public.comments (
  comment_id  bigserial PRIMARY KEY,
  content     text NOT NULL,
  user_id     uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  created_at  timestamptz NOT NULL DEFAULT now(),
  updated_at  timestamptz,
  image_path  text,
  object_type text NOT NULL,
  object_id   bigint NOT NULL,
  -- A rating removed on its own leaves its text as a plain comment.
  rating_id   bigint REFERENCES public.plant_ratings (rating_id) ON DELETE SET NULL,
  plant_id    bigint
);
CREATE INDEX comments_plant_idx ON public.comments (plant_id, created_at DESC);
CREATE INDEX comments_user_idx ON public.comments (user_id);
CREATE INDEX comments_rating_idx ON public.comments (rating_id);

CREATE TABLE public.comment_likes (
  user_id    uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  comment_id bigint NOT NULL REFERENCES public.comments (comment_id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (user_id, comment_id)
);
CREATE INDEX comment_likes_comment_idx ON public.comment_likes (comment_id);

ALTER TABLE public.plant_ratings ENABLE ROW LEVEL SECURITY;
CREATE POLICY plant_ratings_read ON public.plant_ratings FOR SELECT TO authenticated USING (true);
CREATE POLICY plant_ratings_insert_own ON public.plant_ratings FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid());
CREATE POLICY plant_ratings_update_own ON public.plant_ratings FOR UPDATE TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY plant_ratings_delete_own ON public.plant_ratings FOR DELETE TO authenticated
  USING (user_id = auth.uid());

ALTER TABLE public.comments ENABLE ROW LEVEL SECURITY;
CREATE POLICY comments_read ON public.comments FOR SELECT TO authenticated USING (true);
-- A comment is written in the caller's name; a review text only for the
-- caller's own rating.
CREATE POLICY comments_insert_own ON public.comments FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid()
              AND (rating_id IS NULL
                   OR EXISTS (SELECT 1 FROM public.plant_ratings r
                               WHERE r.rating_id = comments.rating_id AND r.user_id = auth.uid())));
CREATE POLICY comments_update_own_or_admin ON public.comments FOR UPDATE TO authenticated
  USING (user_id = auth.uid() OR public.is_admin())
  WITH CHECK (user_id = auth.uid() OR public.is_admin());
CREATE POLICY comments_delete_own_or_admin ON public.comments FOR DELETE TO authenticated
  USING (user_id = auth.uid() OR public.is_admin());

-- An edit never moves a comment to another author or another rating, not
-- even an administrator's.
CREATE OR REPLACE FUNCTION public.comments_guard_author() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated')
       AND (NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.rating_id IS DISTINCT FROM OLD.rating_id) THEN
      RAISE EXCEPTION 'a comment keeps its author and rating' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER comments_guard_author BEFORE UPDATE ON public.comments
  FOR EACH ROW EXECUTE FUNCTION public.comments_guard_author();

ALTER TABLE public.comment_likes ENABLE ROW LEVEL SECURITY;
CREATE POLICY comment_likes_read ON public.comment_likes FOR SELECT TO authenticated USING (true);
CREATE POLICY comment_likes_insert_own ON public.comment_likes FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid());
CREATE POLICY comment_likes_delete_own ON public.comment_likes FOR DELETE TO authenticated
  USING (user_id = auth.uid());

-- Ratings keep their author and plant; an upsert of the same pair updates.
CREATE OR REPLACE FUNCTION public.plant_ratings_guard_keys() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated')
       AND (NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.plant_id IS DISTINCT FROM OLD.plant_id) THEN
      RAISE EXCEPTION 'a rating keeps its author and plant' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;
CREATE TRIGGER plant_ratings_guard_keys BEFORE UPDATE ON public.plant_ratings
  FOR EACH ROW EXECUTE FUNCTION public.plant_ratings_guard_keys();

-- The plant row keeps ten times the users' average of each scale. The
-- catalogue's table may be created by a later area, so it is looked up when
-- a rating changes; without it there is nothing to keep.
CREATE OR REPLACE FUNCTION public.plant_ratings_refresh_average(p_plant_id bigint) RETURNS void
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF to_regclass('public.plants') IS NULL THEN
      RETURN;
    END IF;
    EXECUTE 'UPDATE public.plants p SET edibility_rating_user = a.edibility, '
            'medicine_rating_user = a.medicinal, otheruse_rating_user = a.other_use '
            'FROM (SELECT round(10 * avg(edibility_rating)) AS edibility, '
            '             round(10 * avg(medicinal_rating)) AS medicinal, '
            '             round(10 * avg(other_use_rating)) AS other_use '
            '        FROM public.plant_ratings WHERE plant_id = $1) a '
            'WHERE p.id = $1'
      USING p_plant_id;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.plant_ratings_refresh_average(bigint) FROM PUBLIC, anon, authenticated;

CREATE OR REPLACE FUNCTION public.plant_ratings_keep_average() RETURNS trigger
  LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
      PERFORM public.plant_ratings_refresh_average(OLD.plant_id);
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') AND (TG_OP = 'INSERT' OR NEW.plant_id IS DISTINCT FROM OLD.plant_id
                                          OR NEW.edibility_rating IS DISTINCT FROM OLD.edibility_rating
                                          OR NEW.medicinal_rating IS DISTINCT FROM OLD.medicinal_rating
                                          OR NEW.other_use_rating IS DISTINCT FROM OLD.other_use_rating) THEN
      PERFORM public.plant_ratings_refresh_average(NEW.plant_id);
    END IF;
    RETURN NULL;
  END
  $$;
REVOKE EXECUTE ON FUNCTION public.plant_ratings_keep_average() FROM PUBLIC, anon, authenticated;
CREATE TRIGGER plant_ratings_keep_average AFTER INSERT OR UPDATE OR DELETE ON public.plant_ratings
  FOR EACH ROW EXECUTE FUNCTION public.plant_ratings_keep_average();

-- The comment row with its rating embedded under "plant_ratings", as the
-- reviews' reads give it.
CREATE OR REPLACE FUNCTION public.review_json(p_comment_id bigint) RETURNS jsonb
  LANGUAGE sql STABLE SET search_path = public, pg_temp
  AS $$
    SELECT to_jsonb(c) || jsonb_build_object('plant_ratings', to_jsonb(r))
      FROM public.comments c JOIN public.plant_ratings r ON r.rating_id = c.rating_id
     WHERE c.comment_id = p_comment_id
  $$;

-- Adds or replaces the caller's review of a plant (p_comment_id null: one
-- review per user and plant, a second one replaces the text and scores), or
-- edits the caller's review p_comment_id with its rating p_rating_id. Runs in
-- the request's one transaction under the caller's rights: any failing step
-- undoes the others.
CREATE OR REPLACE FUNCTION public.save_plant_review(p_plant_id bigint, p_content text, p_image_path text,
                                                    p_edibility_rating numeric, p_medicinal_rating numeric,
                                                    p_other_use_rating numeric, p_comment_id bigint DEFAULT NULL,
                                                    p_rating_id bigint DEFAULT NULL) RETURNS jsonb
  LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    v_rating bigint;
    v_comment bigint;
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'User not authenticated' USING ERRCODE = '42501';
    END IF;
    IF length(coalesce(p_content, '')) > 2000 THEN
      RAISE EXCEPTION 'review text longer than 2000 characters' USING ERRCODE = '22001';
    END IF;
    IF btrim(coalesce(p_content, '')) = '' AND coalesce(p_image_path, '') = '' THEN
      RAISE EXCEPTION 'a review needs a text or a photo' USING ERRCODE = '23514';
    END IF;

    IF p_comment_id IS NULL THEN
      INSERT INTO public.plant_ratings AS r (user_id, plant_id, edibility_rating, medicinal_rating, other_use_rating)
        VALUES (caller, p_plant_id, p_edibility_rating, p_medicinal_rating, p_other_use_rating)
        ON CONFLICT (user_id, plant_id) DO UPDATE
          SET edibility_rating = EXCLUDED.edibility_rating, medicinal_rating = EXCLUDED.medicinal_rating,
              other_use_rating = EXCLUDED.other_use_rating, updated_at = now()
        RETURNING r.rating_id INTO v_rating;
      SELECT c.comment_id INTO v_comment FROM public.comments c WHERE c.rating_id = v_rating
        ORDER BY c.comment_id LIMIT 1;
      IF v_comment IS NULL THEN
        INSERT INTO public.comments (content, user_id, object_type, object_id, plant_id, rating_id, image_path)
          VALUES (coalesce(p_content, ''), caller, 'plant', p_plant_id, p_plant_id, v_rating, p_image_path)
          RETURNING comment_id INTO v_comment;
      ELSE
        UPDATE public.comments SET content = coalesce(p_content, ''), image_path = p_image_path, updated_at = now()
         WHERE comment_id = v_comment;
      END IF;
      RETURN public.review_json(v_comment);
    END IF;

    -- An edit: the caller's own comment, linked to the caller's rating given.
    IF NOT EXISTS (SELECT 1 FROM public.comments c
                    WHERE c.comment_id = p_comment_id AND c.user_id = caller AND c.rating_id = p_rating_id) THEN
      RAISE EXCEPTION 'review not found' USING ERRCODE = 'P0002';
    END IF;
    UPDATE public.plant_ratings
       SET edibility_rating = p_edibility_rating, medicinal_rating = p_medicinal_rating,
           other_use_rating = p_other_use_rating, updated_at = now()
     WHERE rating_id = p_rating_id AND user_id = caller;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'review not found' USING ERRCODE = 'P0002';
    END IF;
    UPDATE public.comments SET content = coalesce(p_content, ''), image_path = p_image_path, updated_at = now()
     WHERE comment_id = p_comment_id;
    RETURN public.review_json(p_comment_id);
  END
  $$;

-- Removes the caller's review: its comment and its rating together.
CREATE OR REPLACE FUNCTION public.delete_plant_review(p_comment_id bigint, p_rating_id bigint) RETURNS void
  LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
  BEGIN
    IF caller IS NULL THEN
      RAISE EXCEPTION 'User not authenticated' USING ERRCODE = '42501';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM public.comments WHERE comment_id = p_comment_id AND user_id = caller) THEN
      RAISE EXCEPTION 'review not found' USING ERRCODE = 'P0002';
    END IF;
    DELETE FROM public.comments WHERE comment_id = p_comment_id AND user_id = caller;
    DELETE FROM public.plant_ratings WHERE rating_id = p_rating_id AND user_id = caller;
  END
  $$;

-- Comment and review photos live at "comment-images/<ms>_<uploader id>.jpg".
CREATE POLICY objects_insert_comment_image ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (bucket_id = 'comment-image' AND owner = auth.uid()
              AND name ~ ('^comment-images/[0-9]+_' || auth.uid()::text || '\.jpg$'));
CREATE POLICY objects_delete_comment_image ON storage.objects FOR DELETE TO authenticated
  USING (bucket_id = 'comment-image' AND owner = auth.uid()
         AND name ~ ('^comment-images/[0-9]+_' || auth.uid()::text || '\.jpg$'));
