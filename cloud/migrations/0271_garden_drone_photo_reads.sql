-- A garden's drone photos are note photos named by its "garden_layers" rows of type
-- "drone_image" (the object path lies in "subtitle"). Whoever may read the garden may read,
-- and so sign, those objects. The function runs with the caller's rights, so the layers'
-- own read policy (whoever may read the garden) decides; uploads and layer writes keep
-- their owner-only policies.
CREATE OR REPLACE FUNCTION storage.is_readable_garden_drone_photo(object_name text) RETURNS boolean
  LANGUAGE sql STABLE
  AS $$
    SELECT EXISTS (SELECT 1 FROM public.garden_layers l
                   WHERE l.type = 'drone_image' AND l.subtitle = object_name)
  $$;
GRANT EXECUTE ON FUNCTION storage.is_readable_garden_drone_photo(text) TO anon, authenticated, service_role;

CREATE POLICY objects_read_garden_drone_photo ON storage.objects FOR SELECT TO authenticated
  USING (bucket_id = 'note-photo' AND storage.is_readable_garden_drone_photo(name));
