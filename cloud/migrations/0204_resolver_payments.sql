-- The plant resolver is paid: it answers a plant only against one of the
-- caller's payments of its price made in the last hour, which it marks used.
-- A used payment has bought its answer and is not given back.

ALTER TABLE public.mossbit_payments ADD COLUMN used_at timestamptz;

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
     WHERE p.user_id = caller AND p.amount = p_amount AND p.refunded_at IS NULL AND p.used_at IS NULL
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
