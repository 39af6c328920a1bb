-- Shop coupons bought with Mossbits: the tiers, the cooldown and the shop's
-- address are remote settings; the edge function "app-coupons-quill-mere"
-- debits the balance and writes one reward row per coupon. Users read only
-- their own coupons and write none.

INSERT INTO public.app_settings (key, value) VALUES
  ('coupon_tiers', '{"5": 500, "10": 900, "15": 1300}'),
  ('coupon_shop', '{"shop_url": "https://shop.hortana.example/produkte", "cooldown_seconds": 3600}');

CREATE TABLE public.user_mossbit_rewards (
  id            text PRIMARY KEY DEFAULT gen_random_uuid()::text,
  user_id       uuid NOT NULL REFERENCES public.users (id) ON DELETE CASCADE,
  code          text NOT NULL UNIQUE,
  percent       integer NOT NULL CHECK (percent > 0 AND percent <= 100),
  mossbits_used integer NOT NULL CHECK (mossbits_used >= 0),
  created_at    timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX user_mossbit_rewards_user_idx ON public.user_mossbit_rewards (user_id, created_at DESC);

ALTER TABLE public.user_mossbit_rewards ENABLE ROW LEVEL SECURITY;
CREATE POLICY user_mossbit_rewards_read_own ON public.user_mossbit_rewards FOR SELECT TO authenticated
  USING (user_id = auth.uid());
REVOKE INSERT, UPDATE, DELETE ON public.user_mossbit_rewards FROM anon, authenticated;
