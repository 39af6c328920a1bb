-- The coupon tiers cost what the shop page shows and decides by: 500, 1200 and
-- 3000 Mossbits for 5, 10 and 15 percent off.
UPDATE public.app_settings SET value = '{"5": 500, "10": 1200, "15": 3000}' WHERE key = 'coupon_tiers';
