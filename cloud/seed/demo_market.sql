-- The demo market: a few entries of the demo account (offers, a request and an event, one
-- with two photos), so the market, the events and the home page's block have something to
-- show. The photos are objects of the bucket "market", which scripts/dev-cloud uploads.
CREATE SCHEMA IF NOT EXISTS seed;
REVOKE ALL ON SCHEMA seed FROM PUBLIC;

-- The entries of `owner`, made once; the number of entries made.
CREATE OR REPLACE FUNCTION seed.demo_market(owner uuid) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  made integer;
BEGIN
  IF owner IS NULL OR NOT EXISTS (SELECT 1 FROM public.users WHERE id = owner)
     OR EXISTS (SELECT 1 FROM public.market_entries WHERE user_id = owner) THEN
    RETURN 0;
  END IF;
  INSERT INTO public.market_entries (user_id, created_at, is_offer, title, description, postal_code, country_code,
                                     latitude, longitude, category, available_until, image_urls)
  VALUES
    (owner, now() - interval '3 days', true, 'Apfelbaum-Reiser zu verschenken',
     'Edelreiser von Boskoop und Goldparmäne aus dem Demo-Waldgarten, frisch geschnitten.',
     '64283', 'DE', 49.8728, 8.6512, 'plants', now() + interval '30 days',
     ARRAY['market/market_images/1766188800000_0.jpg', 'market/market_images/1766188800000_1.jpg']),
    (owner, now() - interval '2 days', false, 'Suche Beinwell-Ableger',
     'Für die Gilde unter dem Walnussbaum suche ich zwei, drei Beinwell-Pflanzen.',
     '64285', 'DE', 49.8600, 8.6550, 'plants', NULL, '{}'),
    (owner, now() - interval '1 day', true, 'Saatgut-Tauschbörse im Frühjahr',
     'Bring dein samenfestes Saatgut mit: Tomaten, Bohnen, Kräuter. Für Kaffee ist gesorgt.',
     '64283', 'DE', 49.8728, 8.6512, 'event', now() + interval '60 days', '{}'),
    (owner, now() - interval '5 hours', true, 'Holzhäcksel für Mulch',
     'Etwa zwei Kubikmeter gehäckselter Gehölzschnitt, abzuholen.',
     '64289', 'DE', 49.8830, 8.6800, 'material', NULL, '{}');
  GET DIAGNOSTICS made = ROW_COUNT;
  RETURN made;
END $$;
REVOKE ALL ON FUNCTION seed.demo_market(uuid) FROM PUBLIC;

SELECT seed.demo_market(id) FROM auth.users WHERE email = 'demo@hortana.local';
