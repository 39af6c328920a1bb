-- How the community uses each catalogue plant (gardens, users, events,
-- ratings, the ranks and nicknames), and the credits of catalogue photos.
-- Signed-in users read both; only administrators write credits.

CREATE TABLE public.plant_photo_credits (
  id                    bigserial PRIMARY KEY,
  plant_id              bigint NOT NULL REFERENCES public.plants (id) ON DELETE CASCADE,
  -- The image column the photo belongs to ("image_card", ...): part of its storage path.
  image_category        text NOT NULL,
  filename              text NOT NULL CHECK (length(btrim(filename)) > 0),
  license               text NOT NULL,
  license_url           text,
  author                text,
  title                 text,
  source_url            text,
  provider              text,
  attribution_required  boolean DEFAULT true,
  created_at            timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX plant_photo_credits_plant ON public.plant_photo_credits (plant_id, image_category, created_at DESC);

ALTER TABLE public.plant_photo_credits ENABLE ROW LEVEL SECURITY;
CREATE POLICY plant_photo_credits_read ON public.plant_photo_credits FOR SELECT TO authenticated USING (true);
CREATE POLICY plant_photo_credits_admin_insert ON public.plant_photo_credits FOR INSERT TO authenticated
  WITH CHECK (public.is_admin());
CREATE POLICY plant_photo_credits_admin_update ON public.plant_photo_credits FOR UPDATE TO authenticated
  USING (public.is_admin()) WITH CHECK (public.is_admin());
CREATE POLICY plant_photo_credits_admin_delete ON public.plant_photo_credits FOR DELETE TO authenticated
  USING (public.is_admin());

-- The counts run over every user's gardens, so they are computed with the
-- owner's rights; only totals, ranks and nicknames leave it, never a garden
-- or a user. PL/pgSQL resolves the garden and rating tables when it runs,
-- after every migration.
CREATE OR REPLACE FUNCTION public.plant_analytics_rows()
  RETURNS TABLE (plant_id bigint, name_latin text, in_gardens bigint, in_unique_gardens bigint, by_users bigint,
                 plant_events bigint, plant_ratings bigint, rank_in_gardens bigint, rank_in_unique_gardens bigint,
                 rank_by_users bigint, rank_in_events bigint, nicknames text[])
  LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  BEGIN
    RETURN QUERY
    WITH uses AS (
      SELECT gp.plant_id, count(*) AS in_gardens, count(DISTINCT gp.garden_id) AS in_unique_gardens,
             count(DISTINCT g.user_id) AS by_users,
             array_remove(array_agg(DISTINCT nullif(btrim(gp.nickname), '')), NULL) AS nicknames
        FROM public."gardenPlants" gp
        JOIN public.gardens g ON g.id = gp.garden_id
       GROUP BY gp.plant_id),
    events AS (
      SELECT gp.plant_id, count(*) AS plant_events
        FROM public."gardenPlant_events" e
        JOIN public."gardenPlants" gp ON gp.id = e.gardenplant_id
       GROUP BY gp.plant_id),
    ratings AS (
      SELECT r.plant_id, count(*) AS plant_ratings FROM public.plant_ratings r GROUP BY r.plant_id),
    counted AS (
      SELECT p.id AS plant_id, p.name_latin,
             coalesce(u.in_gardens, 0) AS in_gardens, coalesce(u.in_unique_gardens, 0) AS in_unique_gardens,
             coalesce(u.by_users, 0) AS by_users, coalesce(e.plant_events, 0) AS plant_events,
             coalesce(r.plant_ratings, 0) AS plant_ratings, coalesce(u.nicknames, '{}') AS nicknames
        FROM public.plants p
        LEFT JOIN uses u ON u.plant_id = p.id
        LEFT JOIN events e ON e.plant_id = p.id
        LEFT JOIN ratings r ON r.plant_id = p.id)
    SELECT c.plant_id, c.name_latin, c.in_gardens, c.in_unique_gardens, c.by_users, c.plant_events,
           c.plant_ratings,
           rank() OVER (ORDER BY c.in_gardens DESC),
           rank() OVER (ORDER BY c.in_unique_gardens DESC),
           rank() OVER (ORDER BY c.by_users DESC),
           rank() OVER (ORDER BY c.plant_events DESC),
           c.nicknames
      FROM counted c;
  END
  $$;
REVOKE ALL ON FUNCTION public.plant_analytics_rows() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.plant_analytics_rows() TO authenticated, service_role;

CREATE VIEW public.plant_analytics_view AS SELECT * FROM public.plant_analytics_rows();
REVOKE ALL ON public.plant_analytics_view FROM anon;
