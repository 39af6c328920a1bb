-- Stored objects: the buckets and one row per object (its bytes lie on the
-- server's disk). Reads follow the bucket (public buckets are readable by
-- all, private ones by the owner); a signed-in user writes only under a path
-- whose first folder is their own user id.

CREATE TABLE storage.buckets (
  id         text PRIMARY KEY CHECK (id ~ '^[a-z0-9][a-z0-9_-]{0,62}$'),
  name       text NOT NULL UNIQUE,
  public     boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE storage.objects (
  id               uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  bucket_id        text NOT NULL REFERENCES storage.buckets (id),
  name             text NOT NULL CHECK (length(name) BETWEEN 1 AND 1024),
  owner            uuid DEFAULT auth.uid(),
  metadata         jsonb NOT NULL DEFAULT '{}',
  created_at       timestamptz NOT NULL DEFAULT now(),
  updated_at       timestamptz NOT NULL DEFAULT now(),
  last_accessed_at timestamptz NOT NULL DEFAULT now(),
  UNIQUE (bucket_id, name)
);
CREATE INDEX objects_owner_idx ON storage.objects (owner);

INSERT INTO storage.buckets (id, name, public) VALUES
  ('note-photo', 'note-photo', true),
  ('plant-images', 'plant-images', true),
  ('comment-image', 'comment-image', true),
  ('user-avatars', 'user-avatars', true),
  ('animal-images', 'animal-images', true),
  ('app-releases', 'app-releases', true);

REVOKE ALL ON storage.buckets, storage.objects FROM PUBLIC, anon, authenticated, service_role;
GRANT SELECT ON storage.buckets TO anon, authenticated, service_role;
GRANT SELECT ON storage.objects TO anon;
GRANT SELECT, INSERT, UPDATE, DELETE ON storage.objects TO authenticated, service_role;

ALTER TABLE storage.buckets ENABLE ROW LEVEL SECURITY;
ALTER TABLE storage.objects ENABLE ROW LEVEL SECURITY;

CREATE POLICY buckets_read ON storage.buckets FOR SELECT TO anon, authenticated USING (true);

CREATE OR REPLACE FUNCTION storage.is_public_bucket(bucket text) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = storage, pg_temp
  AS $$ SELECT coalesce((SELECT public FROM storage.buckets WHERE id = bucket), false) $$;
GRANT EXECUTE ON FUNCTION storage.is_public_bucket(text) TO anon, authenticated, service_role;

-- True when the object path begins with the caller's own user id folder.
CREATE OR REPLACE FUNCTION storage.in_own_folder(object_name text) RETURNS boolean
  LANGUAGE sql STABLE
  AS $$ SELECT auth.uid() IS NOT NULL AND split_part(object_name, '/', 1) = auth.uid()::text
               AND position('/' IN object_name) > 0 $$;
GRANT EXECUTE ON FUNCTION storage.in_own_folder(text) TO anon, authenticated, service_role;

CREATE POLICY objects_read ON storage.objects FOR SELECT TO anon, authenticated
  USING (storage.is_public_bucket(bucket_id) OR owner = auth.uid());
CREATE POLICY objects_insert_own ON storage.objects FOR INSERT TO authenticated
  WITH CHECK (storage.in_own_folder(name) AND owner = auth.uid());
CREATE POLICY objects_update_own ON storage.objects FOR UPDATE TO authenticated
  USING (storage.in_own_folder(name) AND owner = auth.uid())
  WITH CHECK (storage.in_own_folder(name) AND owner = auth.uid());
CREATE POLICY objects_delete_own ON storage.objects FOR DELETE TO authenticated
  USING (storage.in_own_folder(name) AND owner = auth.uid());
