-- Each user's list of favourite catalogue plants: one row per user, keyed by
-- the user, the list replaced whole, stamped with the time of the change on the
-- device that made it. Only the owner sees or writes the row; apps follow it live.

CREATE TABLE public.favorites (
  user_id          uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  "timestamp"      timestamptz NOT NULL,
  favorite_plants  jsonb NOT NULL DEFAULT '[]'
    CHECK (jsonb_typeof(favorite_plants) = 'array'
           AND NOT jsonb_path_exists(favorite_plants, '$[*] ? (@.type() != "number" || @.floor() != @)'))
);

SELECT realtime.watch_table('public.favorites');

ALTER TABLE public.favorites ENABLE ROW LEVEL SECURITY;
CREATE POLICY favorites_select_own ON public.favorites FOR SELECT TO authenticated USING (user_id = auth.uid());
CREATE POLICY favorites_insert_own ON public.favorites FOR INSERT TO authenticated WITH CHECK (user_id = auth.uid());
CREATE POLICY favorites_update_own ON public.favorites FOR UPDATE TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY favorites_delete_own ON public.favorites FOR DELETE TO authenticated USING (user_id = auth.uid());
