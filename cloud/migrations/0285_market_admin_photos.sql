-- Administrators keep the market in order: they change and delete any entry, while no
-- change ever moves an entry to another author or gives it another creation time. Entry
-- photos are public objects of the bucket "market" ("market_images/<ms>_<i>.jpg"), written
-- only by the service role.

CREATE POLICY market_entries_update_admin ON public.market_entries FOR UPDATE TO authenticated
  USING (public.is_admin()) WITH CHECK (public.is_admin());
CREATE POLICY market_entries_delete_admin ON public.market_entries FOR DELETE TO authenticated
  USING (public.is_admin());

CREATE OR REPLACE FUNCTION public.market_entries_keep_author() RETURNS trigger
  LANGUAGE plpgsql SET search_path = public, pg_temp
  AS $$
  BEGIN
    NEW.user_id := OLD.user_id;
    NEW.created_at := OLD.created_at;
    RETURN NEW;
  END $$;
CREATE TRIGGER market_entries_keep_author BEFORE UPDATE ON public.market_entries
  FOR EACH ROW EXECUTE FUNCTION public.market_entries_keep_author();

INSERT INTO storage.buckets (id, name, public) VALUES ('market', 'market', true)
  ON CONFLICT (id) DO NOTHING;
-- A signed-in user may write into their own folder of any other bucket; of this one, nothing.
CREATE POLICY objects_market_insert_service_only ON storage.objects AS RESTRICTIVE FOR INSERT TO authenticated
  WITH CHECK (bucket_id <> 'market');
CREATE POLICY objects_market_update_service_only ON storage.objects AS RESTRICTIVE FOR UPDATE TO authenticated
  USING (bucket_id <> 'market') WITH CHECK (bucket_id <> 'market');
CREATE POLICY objects_market_delete_service_only ON storage.objects AS RESTRICTIVE FOR DELETE TO authenticated
  USING (bucket_id <> 'market');
