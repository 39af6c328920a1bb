-- Accounts of the auth endpoints: users, their sessions and rotating refresh
-- tokens. Only the server's own role reads or writes these tables; clients
-- reach them through /auth/v1 alone.

-- TRUNCATE bypasses row-level security, and clients need neither TRIGGER nor
-- REFERENCES: tables of later migrations grant only row access.
ALTER DEFAULT PRIVILEGES IN SCHEMA public REVOKE TRUNCATE, TRIGGER, REFERENCES ON TABLES
  FROM anon, authenticated, service_role;

CREATE TABLE auth.users (
  id                   uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  email                text NOT NULL UNIQUE CHECK (email = lower(email)),
  encrypted_password   text NOT NULL,
  email_confirmed_at   timestamptz,
  raw_user_meta_data   jsonb NOT NULL DEFAULT '{}',
  raw_app_meta_data    jsonb NOT NULL DEFAULT '{"provider": "email", "providers": ["email"]}',
  -- Hash of the e-mail address and the one-time code of the pending
  -- confirmation or recovery; the code itself is only in the mail.
  confirmation_token   text,
  confirmation_sent_at timestamptz,
  recovery_token       text,
  recovery_sent_at     timestamptz,
  otp_failures         integer NOT NULL DEFAULT 0,
  last_sign_in_at      timestamptz,
  created_at           timestamptz NOT NULL DEFAULT now(),
  updated_at           timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE auth.sessions (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  created_at timestamptz NOT NULL DEFAULT now(),
  updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX sessions_user_id_idx ON auth.sessions (user_id);

-- Each refresh hands out a new token and revokes the one used.
CREATE TABLE auth.refresh_tokens (
  id         bigserial PRIMARY KEY,
  token_hash text NOT NULL UNIQUE,
  session_id uuid NOT NULL REFERENCES auth.sessions (id) ON DELETE CASCADE,
  user_id    uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  revoked    boolean NOT NULL DEFAULT false,
  created_at timestamptz NOT NULL DEFAULT now()
);

REVOKE ALL ON auth.users, auth.sessions, auth.refresh_tokens FROM PUBLIC, anon, authenticated, service_role;

CREATE OR REPLACE FUNCTION auth.iso_time(t timestamptz) RETURNS text
  LANGUAGE sql IMMUTABLE
  AS $$ SELECT to_char(t AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US"Z"') $$;

-- The user object of the auth endpoints' answers.
CREATE OR REPLACE FUNCTION auth.user_json(user_id uuid) RETURNS json
  LANGUAGE sql STABLE
  AS $$
    SELECT json_build_object(
      'id', u.id, 'aud', 'authenticated', 'role', 'authenticated', 'email', u.email, 'phone', '',
      'email_confirmed_at', auth.iso_time(u.email_confirmed_at), 'confirmed_at', auth.iso_time(u.email_confirmed_at),
      'confirmation_sent_at', auth.iso_time(u.confirmation_sent_at), 'recovery_sent_at', auth.iso_time(u.recovery_sent_at),
      'last_sign_in_at', auth.iso_time(u.last_sign_in_at),
      'app_metadata', u.raw_app_meta_data, 'user_metadata', u.raw_user_meta_data, 'identities', '[]'::json,
      'created_at', auth.iso_time(u.created_at), 'updated_at', auth.iso_time(u.updated_at), 'is_anonymous', false)
    FROM auth.users u WHERE u.id = user_id
  $$;
