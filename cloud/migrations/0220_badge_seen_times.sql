-- When the user last looked at the market and at the comments, and the badge
-- counts of what came since. A user sets their own seen times (the columns are
-- not server-owned); the counts are read under the caller's rights.

ALTER TABLE public.users ADD COLUMN IF NOT EXISTS market_seen_at timestamptz;
ALTER TABLE public.users ADD COLUMN IF NOT EXISTS comments_seen_at timestamptz;

-- {"market": n, "comments": n}: rows created after the caller's seen time,
-- 0 for a missing seen time or without a signed-in caller.
CREATE OR REPLACE FUNCTION public.badge_counts() RETURNS jsonb
  LANGUAGE sql STABLE SECURITY INVOKER SET search_path = public, pg_temp
  AS $$
    SELECT jsonb_build_object(
      'market', coalesce((SELECT count(*) FROM public.market_entries m
                           WHERE u.market_seen_at IS NOT NULL AND m.created_at > u.market_seen_at), 0),
      'comments', coalesce((SELECT count(*) FROM public.comments c
                             WHERE u.comments_seen_at IS NOT NULL AND c.created_at > u.comments_seen_at), 0))
    FROM (SELECT NULL::int AS none) AS one
    LEFT JOIN public.users u ON u.id = auth.uid()
  $$;
REVOKE EXECUTE ON FUNCTION public.badge_counts() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.badge_counts() TO authenticated, service_role;
