CREATE TABLE IF NOT EXISTS "garden_plant_events" ("id" INTEGER NOT NULL, "gardenplant_id" INTEGER NOT NULL, "type" TEXT NOT NULL, "event_date" INTEGER NOT NULL, "note" TEXT NULL, PRIMARY KEY ("id"));
