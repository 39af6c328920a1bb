-- The administrators' user overview: one row per user with the profile columns
-- and counts of what the user made. The view runs with its owner's rights, so
-- it reads every user's rows itself; it answers rows only to administrators.
CREATE VIEW public.user_stats WITH (security_barrier) AS
  SELECT u.id AS user_id,
         u.email,
         u.first_name AS firstname,
         u.last_name AS lastname,
         u.nickname,
         u.avatar_url,
         u.heard_from,
         u.allow_personal_logging,
         u.location_country,
         u.language_code,
         u.registered_on AS created,
         u.last_seen,
         u.last_login,
         u.usage_time,
         (SELECT coalesce(sum(p.used), 0)::integer FROM public.plantnet_usage p WHERE p.user_id = u.id)
           AS "plantNET_API_usage",
         u.app_version,
         u.role,
         u.device_info,
         u.played_games,
         u.mossbits,
         (SELECT count(*) FROM public.messages m WHERE m.sender_id = u.id)::integer AS messages,
         (SELECT count(*) FROM public.comments c WHERE c.user_id = u.id)::integer AS comments,
         (SELECT count(*) FROM public."gardenPlants" gp JOIN public.gardens g ON g.id = gp.garden_id
           WHERE g.user_id = u.id)::integer AS gardenplants,
         (SELECT count(*) FROM public.gardens g WHERE g.user_id = u.id)::integer AS gardens,
         (SELECT count(*) FROM public.notes n WHERE n.user_id = u.id)::integer AS notes,
         (SELECT count(*) FROM public.plant_ratings r WHERE r.user_id = u.id)::integer AS ratings,
         (SELECT count(*) FROM public.market_entries e WHERE e.user_id = u.id)::integer AS marketentries
    FROM public.users u
   WHERE public.is_admin() OR current_user = 'service_role';
REVOKE ALL ON public.user_stats FROM PUBLIC, anon, authenticated;
GRANT SELECT ON public.user_stats TO authenticated, service_role;
