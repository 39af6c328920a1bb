-- A user's ratings of a plant given on their own and the ratings of the user's review of it
-- are two records: giving ratings no longer overwrites the review's scores (a review whose
-- medicinal and other-use scores vanished when only the edibility was given), and a review
-- no longer takes over the ratings given before. The plant's averages follow both.
--
-- Plain ratings are upserted with the conflict target "user_id,plant_id,review" (the flag
-- left to its default); the review procedure writes the review's record itself.

ALTER TABLE public.plant_ratings ADD COLUMN review boolean NOT NULL DEFAULT false;

-- Until now one record served both: one a review points at is the review's.
UPDATE public.plant_ratings r SET review = true
 WHERE EXISTS (SELECT 1 FROM public.comments c WHERE c.rating_id = r.rating_id);

ALTER TABLE public.plant_ratings DROP CONSTRAINT plant_ratings_user_id_plant_id_key;
ALTER TABLE public.plant_ratings ADD CONSTRAINT plant_ratings_user_plant_review_key UNIQUE (user_id, plant_id, review);

-- A review's text only for the caller's own review record.
DROP POLICY comments_insert_own ON public.comments;
CREATE POLICY comments_insert_own ON public.comments FOR INSERT TO authenticated
  WITH CHECK (user_id = auth.uid()
              AND (rating_id IS NULL
                   OR EXISTS (SELECT 1 FROM public.plant_ratings r
                               WHERE r.rating_id = comments.rating_id AND r.user_id = auth.uid() AND r.review)));

-- Ratings keep their author, plant and kind.
CREATE OR REPLACE FUNCTION public.plant_ratings_guard_keys() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user IN ('anon', 'authenticated')
       AND (NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.plant_id IS DISTINCT FROM OLD.plant_id
            OR NEW.review IS DISTINCT FROM OLD.review) THEN
      RAISE EXCEPTION 'a rating keeps its author, plant and kind' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;

-- As before, with the review's own record: p_comment_id null adds or replaces the caller's
-- review of the plant (one per user and plant), else edits the caller's review p_comment_id
-- with its rating p_rating_id. The caller's plain ratings stay as they are.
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
      INSERT INTO public.plant_ratings AS r (user_id, plant_id, edibility_rating, medicinal_rating, other_use_rating,
                                             review)
        VALUES (caller, p_plant_id, p_edibility_rating, p_medicinal_rating, p_other_use_rating, true)
        ON CONFLICT (user_id, plant_id, review) DO UPDATE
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

    IF NOT EXISTS (SELECT 1 FROM public.comments c
                    WHERE c.comment_id = p_comment_id AND c.user_id = caller AND c.rating_id = p_rating_id) THEN
      RAISE EXCEPTION 'review not found' USING ERRCODE = 'P0002';
    END IF;
    UPDATE public.plant_ratings
       SET edibility_rating = p_edibility_rating, medicinal_rating = p_medicinal_rating,
           other_use_rating = p_other_use_rating, updated_at = now()
     WHERE rating_id = p_rating_id AND user_id = caller AND review;
    IF NOT FOUND THEN
      RAISE EXCEPTION 'review not found' USING ERRCODE = 'P0002';
    END IF;
    UPDATE public.comments SET content = coalesce(p_content, ''), image_path = p_image_path, updated_at = now()
     WHERE comment_id = p_comment_id;
    RETURN public.review_json(p_comment_id);
  END
  $$;

-- Removes the caller's review: its comment and its own rating record, never the plain ratings.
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
    DELETE FROM public.plant_ratings WHERE rating_id = p_rating_id AND user_id = caller AND review;
  END
  $$;
