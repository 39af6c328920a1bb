-- The games' leaderboards: each player's best score of all time and of the
-- current week, one row per player. Every signed-in user reads them; a player
-- writes only their own rows.

CREATE TABLE public.relate_highscore_all_time (
  user_id     uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  points      integer NOT NULL,
  game_type   text NOT NULL DEFAULT '',
  "timestamp" timestamptz NOT NULL DEFAULT now()
);
CREATE TABLE public.relate_highscore_this_week (
  user_id     uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  points      integer NOT NULL,
  game_type   text NOT NULL DEFAULT '',
  "timestamp" timestamptz NOT NULL DEFAULT now()
);

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['relate_highscore_all_time', 'relate_highscore_this_week'] LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR SELECT TO authenticated USING (true)', t || '_read', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR INSERT TO authenticated WITH CHECK (user_id = auth.uid())',
                   t || '_insert_own', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR UPDATE TO authenticated USING (user_id = auth.uid()) '
                   'WITH CHECK (user_id = auth.uid())', t || '_update_own', t);
  END LOOP;
END
$$;
