-- Buying a custom avatar with Mossbits. The price and the rank rule are remote
-- settings; the debit and the new avatar address land in one statement, so
-- two purchases racing each pay once and the balance never goes below zero.

INSERT INTO public.app_settings (key, value) VALUES
  ('custom_avatar', '{"price": 500, "min_usage_minutes": 0}');

CREATE OR REPLACE FUNCTION public.purchase_custom_avatar(p_avatar_url text) RETURNS jsonb
  LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp
  AS $$
  DECLARE
    caller uuid := auth.uid();
    rules jsonb;
    price integer;
    min_usage integer;
    balance integer;
    usage integer;
  BEGIN
    IF caller IS NULL THEN
      RETURN jsonb_build_object('success', false, 'error', 'not_authenticated');
    END IF;
    -- Only a picture in the caller's own folder of the avatar bucket.
    IF p_avatar_url IS NULL
       OR position('/storage/v1/object/public/user-avatars/' || caller::text || '/' IN p_avatar_url) = 0 THEN
      RETURN jsonb_build_object('success', false, 'error', 'invalid_avatar_url');
    END IF;
    SELECT value INTO rules FROM public.app_settings WHERE key = 'custom_avatar';
    price := coalesce((rules ->> 'price')::integer, 500);
    min_usage := coalesce((rules ->> 'min_usage_minutes')::integer, 0);

    SELECT mossbits, usage_time INTO balance, usage FROM public.users WHERE id = caller;
    IF NOT FOUND THEN
      RETURN jsonb_build_object('success', false, 'error', 'user_not_found');
    END IF;
    IF usage < min_usage THEN
      RETURN jsonb_build_object('success', false, 'error', 'rank_too_low');
    END IF;

    UPDATE public.users SET mossbits = mossbits - price, avatar_url = p_avatar_url
     WHERE id = caller AND mossbits >= price
     RETURNING mossbits INTO balance;
    IF NOT FOUND THEN
      SELECT mossbits INTO balance FROM public.users WHERE id = caller;
      RETURN jsonb_build_object('success', false, 'error', 'insufficient_mossbits',
                                'required', price, 'current', balance);
    END IF;
    RETURN jsonb_build_object('success', true, 'mossbits_spent', price, 'new_balance', balance,
                              'avatar_url', p_avatar_url);
  END
  $$;
