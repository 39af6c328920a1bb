-- Prices of the paid AI and voice features, and paying for them: a debit is
-- one conditional update (never below zero, never lost to a concurrent
-- change) recorded as a payment; a refund gives back one recorded payment of
-- the caller, once. Clients never write users.mossbits themselves.

INSERT INTO public.app_settings (key, value) VALUES
  ('mossbit_prices',
   '{"pruning_advice_text_cost": 200, "pruning_advice_image_cost": 800, "add_plant_voice_cost": 150,
     "ai_plant_search_cost": 10, "note_voice_cost": 10}');

-- The price list: the built-in defaults, overridden by the remote setting.
CREATE OR REPLACE FUNCTION public.get_mossbit_prices() RETURNS jsonb
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
    SELECT '{"pruning_advice_text_cost": 200, "pruning_advice_image_cost": 800, "add_plant_voice_cost": 150,
             "ai_plant_search_cost": 10, "note_voice_cost": 10}'::jsonb
           || coalesce((SELECT s.value FROM public.app_settings s
                         WHERE s.key = 'mossbit_prices' AND jsonb_typeof(s.value) = 'object'), '{}'::jsonb)
  $$;

CREATE TABLE public.mossbit_payments (
  id          bigserial PRIMARY KEY,
  user_id     uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  amount      integer NOT NULL CHECK (amount > 0),
  created_at  timestamptz NOT NULL DEFAULT now(),
  refunded_at timestamptz
);
CREATE INDEX mossbit_payments_open_idx ON public.mossbit_payments (user_id, amount, created_at)
  WHERE refunded_at IS NULL;
ALTER TABLE public.mossbit_payments ENABLE ROW LEVEL SECURITY;
CREATE POLICY mossbit_payments_read_own ON public.mossbit_payments FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.mossbit_payments FROM anon, authenticated;

-- Takes p_amount from the caller's balance when it covers it.
-- {success, payment_id, balance} or {success: false, error, balance}.
CREATE OR REPLACE FUNCTION public.spend_mossbits(p_amount integer) RETURNS jsonb
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    balance integer;
    payment bigint;
  BEGIN
    IF caller IS NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'not_authenticated');
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
      RETURN jsonb_build_object('success', false, 'error', 'invalid_amount');
    END IF;
    UPDATE public.users u SET mossbits = u.mossbits - p_amount
     WHERE u.id = caller AND u.mossbits >= p_amount
    RETURNING u.mossbits INTO balance;
    IF NOT FOUND THEN
      SELECT u.mossbits INTO balance FROM public.users u WHERE u.id = caller;
      IF NOT FOUND THEN
        RETURN jsonb_build_object('success', false, 'error', 'user_not_found');
      END IF;
      RETURN jsonb_build_object('success', false, 'error', 'insufficient_mossbits', 'balance', balance);
    END IF;
    INSERT INTO public.mossbit_payments (user_id, amount) VALUES (caller, p_amount) RETURNING id INTO payment;
    RETURN jsonb_build_object('success', true, 'payment_id', payment, 'balance', balance);
  END
  $$;

-- Gives back the caller's newest payment of exactly p_amount made in the last
-- hour that was not refunded yet. {success, balance} or {success: false, error}.
CREATE OR REPLACE FUNCTION public.refund_mossbits(p_amount integer) RETURNS jsonb
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    payment bigint;
    balance integer;
  BEGIN
    IF caller IS NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'not_authenticated');
    END IF;
    IF p_amount IS NULL OR p_amount <= 0 THEN
      RETURN jsonb_build_object('success', false, 'error', 'invalid_amount');
    END IF;
    -- SKIP LOCKED: two refunds racing take two different payments (or one finds none).
    SELECT p.id INTO payment FROM public.mossbit_payments p
     WHERE p.user_id = caller AND p.amount = p_amount AND p.refunded_at IS NULL
       AND p.created_at > now() - interval '1 hour'
     ORDER BY p.created_at DESC, p.id DESC
     LIMIT 1
       FOR UPDATE SKIP LOCKED;
    IF payment IS NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'no_payment');
    END IF;
    UPDATE public.mossbit_payments p SET refunded_at = now() WHERE p.id = payment;
    UPDATE public.users u SET mossbits = u.mossbits + p_amount WHERE u.id = caller RETURNING u.mossbits INTO balance;
    RETURN jsonb_build_object('success', true, 'balance', balance);
  END
  $$;
