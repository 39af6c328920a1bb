-- The administrators' picture tools: users' plant photos reviewed into the
-- plant image collection, the plants that still miss basic data, and the
-- animal card pictures copied into storage.

-- A review approves or rejects; it records the image category the photo was
-- filed under and the file it became. The submitter may suggest a category.
ALTER TABLE public.plant_image_submissions DROP CONSTRAINT plant_image_submissions_status_check;
UPDATE public.plant_image_submissions SET status = 'approved' WHERE status = 'accepted';
ALTER TABLE public.plant_image_submissions
  ADD CONSTRAINT plant_image_submissions_status_check CHECK (status IN ('pending', 'approved', 'rejected')),
  ADD COLUMN suggested_category text,
  -- The category names a column of plants: only the nine image categories.
  ADD COLUMN image_category text CHECK (image_category IS NULL OR image_category IN (
    'image_user', 'image_card', 'image_fruit', 'image_fruit_tree', 'image_blossom_feminine',
    'image_blossom_masculine', 'image_leaf', 'image_bark', 'image_habitat')),
  ADD COLUMN target_filename text CHECK (target_filename IS NULL OR (
    target_filename ~ '^[A-Za-z0-9_.-]+$' AND position('..' IN target_filename) = 0)),
  ADD COLUMN official_images_at_submit integer;

-- The photo a user took of a plant, shown before the other categories.
ALTER TABLE public.plants ADD COLUMN image_user text;

-- The number of official pictures of a plant: the file names in its nine image columns.
CREATE OR REPLACE FUNCTION public.plant_official_image_count(plant public.plants) RETURNS integer
  LANGUAGE sql STABLE
  AS $$
    SELECT count(*)::integer
      FROM unnest(ARRAY[plant.image_user, plant.image_card, plant.image_fruit, plant.image_fruit_tree,
                        plant.image_blossom_feminine, plant.image_blossom_masculine, plant.image_leaf,
                        plant.image_bark, plant.image_habitat]) AS c(files),
           LATERAL unnest(string_to_array(coalesce(c.files, ''), ',')) AS f(name)
     WHERE btrim(f.name) <> ''
  $$;
GRANT EXECUTE ON FUNCTION public.plant_official_image_count(public.plants) TO authenticated, service_role;

CREATE OR REPLACE FUNCTION public.plant_image_submissions_guard() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') THEN
      RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
      IF NEW.status <> 'pending' OR NEW.reviewed_by IS NOT NULL OR NEW.reviewed_at IS NOT NULL
         OR NEW.image_category IS NOT NULL OR NEW.target_filename IS NOT NULL THEN
        RAISE EXCEPTION 'a submission starts pending' USING ERRCODE = '42501';
      END IF;
      NEW.created_at := now();
      NEW.official_images_at_submit :=
        (SELECT public.plant_official_image_count(p) FROM public.plants p WHERE p.id = NEW.plant_id);
      RETURN NEW;
    END IF;
    IF NEW.user_id IS DISTINCT FROM OLD.user_id OR NEW.plant_id IS DISTINCT FROM OLD.plant_id
       OR NEW.note_photo_id IS DISTINCT FROM OLD.note_photo_id OR NEW.source_path IS DISTINCT FROM OLD.source_path
       OR NEW.organ IS DISTINCT FROM OLD.organ OR NEW.suggested_category IS DISTINCT FROM OLD.suggested_category
       OR NEW.official_images_at_submit IS DISTINCT FROM OLD.official_images_at_submit
       OR date_trunc('milliseconds', NEW.created_at) IS DISTINCT FROM date_trunc('milliseconds', OLD.created_at) THEN
      RAISE EXCEPTION 'what was submitted does not change' USING ERRCODE = '42501';
    END IF;
    IF NEW.status IS DISTINCT FROM OLD.status THEN
      NEW.reviewed_by := auth.uid();
      NEW.reviewed_at := now();
    ELSIF NEW.reviewed_by IS DISTINCT FROM OLD.reviewed_by
       OR date_trunc('milliseconds', NEW.reviewed_at) IS DISTINCT FROM date_trunc('milliseconds', OLD.reviewed_at) THEN
      RAISE EXCEPTION 'the reviewer is recorded by the review' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;

CREATE OR REPLACE FUNCTION public.plants_guard_image_columns() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    IF current_user NOT IN ('anon', 'authenticated') OR public.is_admin() THEN
      RETURN NEW;
    END IF;
    IF NEW.image_card IS DISTINCT FROM OLD.image_card
       OR NEW.image_user IS DISTINCT FROM OLD.image_user
       OR NEW.image_blossom_feminine IS DISTINCT FROM OLD.image_blossom_feminine
       OR NEW.image_blossom_masculine IS DISTINCT FROM OLD.image_blossom_masculine
       OR NEW.image_fruit IS DISTINCT FROM OLD.image_fruit
       OR NEW.image_fruit_tree IS DISTINCT FROM OLD.image_fruit_tree
       OR NEW.image_leaf IS DISTINCT FROM OLD.image_leaf
       OR NEW.image_bark IS DISTINCT FROM OLD.image_bark
       OR NEW.image_habitat IS DISTINCT FROM OLD.image_habitat THEN
      RAISE EXCEPTION 'only administrators change the photos of a plant' USING ERRCODE = '42501';
    END IF;
    RETURN NEW;
  END
  $$;

-- The review's list: the submissions with their plant's names and picture
-- counts, for administrators only. Note photos are private, so the reading
-- client signs `source_path` for a short while; `source_url` stays empty here.
CREATE VIEW public.admin_plant_image_candidates WITH (security_barrier) AS
  SELECT s.id, s.plant_id, s.status, s.source_path, NULL::text AS source_url, s.suggested_category,
         public.plant_official_image_count(p) AS official_images_now, s.official_images_at_submit,
         p.name_latin, p.name_common, s.created_at, s.user_id, s.organ
    FROM public.plant_image_submissions s
    JOIN public.plants p ON p.id = s.plant_id
   WHERE public.is_admin() OR current_user = 'service_role';
REVOKE ALL ON public.admin_plant_image_candidates FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.admin_plant_image_candidates TO authenticated, service_role;

-- Administrators read (and so sign and download) the note photos that a
-- submission names; other note photos stay with their owners.
CREATE OR REPLACE FUNCTION storage.is_submitted_note_photo(object_name text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.plant_image_submissions s WHERE s.source_path = object_name) $$;
REVOKE ALL ON FUNCTION storage.is_submitted_note_photo(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION storage.is_submitted_note_photo(text) TO authenticated, service_role;
CREATE POLICY objects_admin_read_submitted_note_photo ON storage.objects FOR SELECT TO authenticated
  USING (bucket_id = 'note-photo' AND public.is_admin() AND storage.is_submitted_note_photo(name));

-- Animal card pictures are stored by administrators; everyone reads them. The
-- bucket is public, so no one else writes there, not even into a folder of their own.
CREATE POLICY objects_animal_images_admin_only_insert ON storage.objects AS RESTRICTIVE FOR INSERT TO authenticated
  WITH CHECK (bucket_id <> 'animal-images' OR public.is_admin());
CREATE POLICY objects_animal_images_admin_only_update ON storage.objects AS RESTRICTIVE FOR UPDATE TO authenticated
  USING (bucket_id <> 'animal-images' OR public.is_admin())
  WITH CHECK (bucket_id <> 'animal-images' OR public.is_admin());
CREATE POLICY objects_animal_images_admin_only_delete ON storage.objects AS RESTRICTIVE FOR DELETE TO authenticated
  USING (bucket_id <> 'animal-images' OR public.is_admin());
CREATE POLICY animal_images_admin_insert ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (bucket_id = 'animal-images' AND public.is_admin());
CREATE POLICY animal_images_admin_update ON storage.objects FOR UPDATE TO authenticated
  USING (bucket_id = 'animal-images' AND public.is_admin())
  WITH CHECK (bucket_id = 'animal-images' AND public.is_admin());
CREATE POLICY animal_images_admin_delete ON storage.objects FOR DELETE TO authenticated
  USING (bucket_id = 'animal-images' AND public.is_admin());

-- The catalogue plants that still miss basic values, in the catalogue's row
-- form (as get_plants_localized answers them), for administrators only.
CREATE FUNCTION public.get_plants_needing_attention(lang_code text) RETURNS SETOF json
  LANGUAGE plpgsql STABLE SET search_path = public, pg_temp
  AS $$
  BEGIN
    IF NOT (public.is_admin() OR current_user = 'service_role') THEN
      RAISE EXCEPTION 'only administrators list the plants needing attention' USING ERRCODE = '42501';
    END IF;
    RETURN QUERY
      SELECT r.plant
        FROM public.get_plants_localized(lang_code) AS r(plant)
        JOIN public.plants p ON p.id = (r.plant ->> 'id')::bigint
       WHERE p.height = 0 OR btrim(p.climatezone) = '' OR p.overall_rating_zd IS NULL
          OR coalesce(p.growsize, 0) = 0
          OR (coalesce(p.frostresistance_min, 0) = 0 AND coalesce(p.frostresistance_max, 0) = 0);
  END
  $$;
REVOKE ALL ON FUNCTION public.get_plants_needing_attention(text) FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.get_plants_needing_attention(text) TO authenticated, service_role;
