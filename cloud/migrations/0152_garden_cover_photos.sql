-- A garden's cover is a note photo chosen in its gallery: the stored object path lies in
-- "gardens.cover_image_url". Whoever may read the garden (its owner, a member, anyone
-- signed in for a public garden, an admin) may read, and so sign, that one object.
-- The function runs with the caller's rights, so the gardens' own read policy decides.
CREATE OR REPLACE FUNCTION storage.is_readable_garden_cover(object_name text) RETURNS boolean
  LANGUAGE sql STABLE
  AS $$ SELECT EXISTS (SELECT 1 FROM public.gardens g WHERE g.cover_image_url = object_name) $$;
GRANT EXECUTE ON FUNCTION storage.is_readable_garden_cover(text) TO anon, authenticated, service_role;

CREATE POLICY objects_read_garden_cover ON storage.objects FOR SELECT TO authenticated
  USING (bucket_id = 'note-photo' AND storage.is_readable_garden_cover(name));
