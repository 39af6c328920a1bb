-- A plant's rank counts only plants that have some of what is ranked: a plant
-- nobody placed, or without events, has rank 0 there instead of sharing the
-- last place with every other unused plant of the catalogue. The columns, the
-- owner's rights and what leaves the function stay as they were.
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
    -- Partitioned by "above 0", so the used plants are ranked among themselves only.
    SELECT c.plant_id, c.name_latin, c.in_gardens, c.in_unique_gardens, c.by_users, c.plant_events,
           c.plant_ratings,
           CASE WHEN c.in_gardens > 0
                THEN rank() OVER (PARTITION BY c.in_gardens > 0 ORDER BY c.in_gardens DESC) ELSE 0 END,
           CASE WHEN c.in_unique_gardens > 0
                THEN rank() OVER (PARTITION BY c.in_unique_gardens > 0 ORDER BY c.in_unique_gardens DESC) ELSE 0 END,
           CASE WHEN c.by_users > 0
                THEN rank() OVER (PARTITION BY c.by_users > 0 ORDER BY c.by_users DESC) ELSE 0 END,
           CASE WHEN c.plant_events > 0
                THEN rank() OVER (PARTITION BY c.plant_events > 0 ORDER BY c.plant_events DESC) ELSE 0 END,
           c.nicknames
      FROM counted c;
  END
  $$;
REVOKE ALL ON FUNCTION public.plant_analytics_rows() FROM PUBLIC, anon;
GRANT EXECUTE ON FUNCTION public.plant_analytics_rows() TO authenticated, service_role;
