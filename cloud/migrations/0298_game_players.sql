-- The games section's players: those who have played more than ten games,
-- with what the players page shows of them. The Mossbit balance of these
-- active players is part of the games' standing; every other column of
-- users (and every less active user's balance) stays private. The view runs
-- with its owner's rights and chooses its rows and columns itself.
CREATE VIEW public.game_players WITH (security_barrier) AS
  SELECT u.id,
         u.nickname,
         u.avatar_url,
         u.usage_time,
         u.played_games,
         u.mossbits
    FROM public.users u
   WHERE u.played_games > 10;
REVOKE ALL ON public.game_players FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.game_players TO authenticated, service_role;
