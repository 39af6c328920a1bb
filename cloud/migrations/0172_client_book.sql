-- The garden consultant's client book: clients, and per client notes and
-- hours. Only the consultant who keeps a client reads and changes it and what
-- belongs to it.

CREATE TABLE public.clients (
  id                  uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id             uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  client_name         text NOT NULL,
  client_info         text,
  client_gardens      bigint[] NOT NULL DEFAULT '{}',
  email               text,
  phone               text,
  is_active           boolean NOT NULL DEFAULT true,
  created_at          timestamptz NOT NULL DEFAULT now(),
  address_street      text,
  address_city        text,
  address_postal_code text,
  address_country     text,
  linked_user_id      uuid REFERENCES public.users (id) ON DELETE SET NULL
);
CREATE INDEX clients_user_idx ON public.clients (user_id, created_at DESC);

CREATE TABLE public.client_notes (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  client_id  uuid NOT NULL REFERENCES public.clients (id) ON DELETE CASCADE,
  user_id    uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  title      text,
  content    text,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX client_notes_client_idx ON public.client_notes (client_id, updated_at DESC);

CREATE TABLE public.client_time_entries (
  id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  client_id   uuid NOT NULL REFERENCES public.clients (id) ON DELETE CASCADE,
  user_id     uuid NOT NULL DEFAULT auth.uid() REFERENCES public.users (id) ON DELETE CASCADE,
  date        date NOT NULL,
  hours       numeric NOT NULL,
  hourly_rate numeric,
  description text,
  created_at  timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX client_time_entries_client_idx ON public.client_time_entries (client_id, date DESC);

-- True when the caller keeps the client.
CREATE OR REPLACE FUNCTION public.is_own_client(p_client_id uuid) RETURNS boolean
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$ SELECT EXISTS (SELECT 1 FROM public.clients WHERE id = p_client_id AND user_id = auth.uid()) $$;

ALTER TABLE public.clients ENABLE ROW LEVEL SECURITY;
CREATE POLICY clients_select_own ON public.clients FOR SELECT TO authenticated USING (user_id = auth.uid());
CREATE POLICY clients_insert_own ON public.clients FOR INSERT TO authenticated WITH CHECK (user_id = auth.uid());
CREATE POLICY clients_update_own ON public.clients FOR UPDATE TO authenticated
  USING (user_id = auth.uid()) WITH CHECK (user_id = auth.uid());
CREATE POLICY clients_delete_own ON public.clients FOR DELETE TO authenticated USING (user_id = auth.uid());

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['client_notes', 'client_time_entries'] LOOP
    EXECUTE format('ALTER TABLE public.%I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR SELECT TO authenticated USING (user_id = auth.uid())',
                   t || '_select_own', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR INSERT TO authenticated '
                   'WITH CHECK (user_id = auth.uid() AND public.is_own_client(client_id))', t || '_insert_own', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR UPDATE TO authenticated USING (user_id = auth.uid()) '
                   'WITH CHECK (user_id = auth.uid() AND public.is_own_client(client_id))', t || '_update_own', t);
    EXECUTE format('CREATE POLICY %I ON public.%I FOR DELETE TO authenticated USING (user_id = auth.uid())',
                   t || '_delete_own', t);
  END LOOP;
END
$$;

CREATE OR REPLACE FUNCTION public.client_notes_touch() RETURNS trigger
  LANGUAGE plpgsql
  AS $$
  BEGIN
    NEW.updated_at := now();
    RETURN NEW;
  END
  $$;
CREATE TRIGGER client_notes_touch BEFORE UPDATE ON public.client_notes
  FOR EACH ROW EXECUTE FUNCTION public.client_notes_touch();
