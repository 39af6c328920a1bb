-- Other users' public columns: names, pictures and ranks for leaderboards,
-- player lists and profiles. The users table itself stays readable only as
-- one's own row; e-mail, balance, device, push and referral data stay private.
-- The view runs with its owner's rights, so it reads past the row policy of
-- users and hands out only these columns.

CREATE VIEW public.users_public WITH (security_barrier) AS
  SELECT u.id,
         u.nickname,
         u.avatar_url,
         u.usage_time,
         u.played_games,
         u.role,
         u.bio,
         u.location_country,
         u.interests,
         u.last_seen,
         u.registered_on
    FROM public.users u;
REVOKE ALL ON public.users_public FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.users_public TO authenticated, service_role;
