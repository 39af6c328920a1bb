-- Usage analytics: events the apps send in batches. Only administrators read
-- them; everyone (signed in or not) may add through insert_user_events.

CREATE TABLE public.user_events (
  id         bigserial PRIMARY KEY,
  user_id    uuid REFERENCES public.users (id) ON DELETE SET NULL,
  event      text NOT NULL CHECK (length(event) BETWEEN 1 AND 200),
  screen     text,
  metadata   jsonb NOT NULL DEFAULT '{}',
  seconds    double precision,
  created_at timestamptz NOT NULL DEFAULT now(),
  received_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX user_events_created_at_idx ON public.user_events (created_at);

ALTER TABLE public.user_events ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_events_admin_read ON public.user_events FOR SELECT TO authenticated
  USING (public.is_admin());

-- Adds a batch (a JSON array of events). An event may name only the caller
-- as its user; any other user id is dropped, so nobody writes events in
-- another's name. Returns the number of events stored.
CREATE OR REPLACE FUNCTION public.insert_user_events(p_events jsonb) RETURNS integer
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = public, pg_temp
  AS $$
DECLARE
  stored integer;
BEGIN
  IF p_events IS NULL OR jsonb_typeof(p_events) <> 'array' THEN
    RAISE EXCEPTION 'p_events must be a JSON array' USING ERRCODE = '22023';
  END IF;
  IF jsonb_array_length(p_events) > 500 THEN
    RAISE EXCEPTION 'at most 500 events per batch' USING ERRCODE = '22023';
  END IF;
  INSERT INTO public.user_events (user_id, event, screen, metadata, seconds, created_at)
  SELECT CASE WHEN (e ->> 'user_id') IS NOT NULL AND (e ->> 'user_id') = auth.uid()::text
              THEN auth.uid() END,
         e ->> 'event',
         e ->> 'screen',
         CASE WHEN jsonb_typeof(e -> 'metadata') = 'object' THEN e -> 'metadata' ELSE '{}'::jsonb END,
         CASE WHEN jsonb_typeof(e -> 'seconds') = 'number' THEN (e ->> 'seconds')::double precision END,
         coalesce((e ->> 'created_at')::timestamptz, now())
    FROM jsonb_array_elements(p_events) AS e
   WHERE jsonb_typeof(e) = 'object' AND coalesce(e ->> 'event', '') <> '';
  GET DIAGNOSTICS stored = ROW_COUNT;
  RETURN stored;
END
$$;

GRANT EXECUTE ON FUNCTION public.insert_user_events(jsonb) TO anon, authenticated, service_role;
