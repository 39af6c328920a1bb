-- A key the app makes for each garden plant it adds, sent with every attempt of
-- that add. Adds are upserts on it, so an insert the server made but whose answer
-- never reached the app is found again by the next attempt instead of doubled.
ALTER TABLE public."gardenPlants" ADD COLUMN client_key uuid;
ALTER TABLE public."gardenPlants" ADD CONSTRAINT garden_plants_client_key UNIQUE (client_key);
